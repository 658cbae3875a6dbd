#include "world/TriggerCollidersActions.h"

#include <algorithm>

namespace brickfall {

void TriggerCollidersActions::Event::Raise(TriggerCollidersActions& sender, Collider& other) {
    std::erase_if(_handlers, [](const Handler& handler) { return !handler.receiver; });
    // A handler may subscribe or unsubscribe while the event is raised; this pass calls the
    // handlers subscribed when it began.
    const std::vector<Handler> handlers = _handlers;
    for (const Handler& handler : handlers) {
        if (Component* receiver = handler.receiver.Get()) {
            handler.call(*receiver, sender, other);
        }
    }
}

void TriggerCollidersActions::Event::Remove(const Ref<Component>& receiver, const Key& key) {
    const auto found = std::find_if(_handlers.begin(), _handlers.end(), [&](const Handler& h) {
        return h.receiver == receiver && h.key == key;
    });
    if (found != _handlers.end()) {
        _handlers.erase(found);
    }
}

}  // namespace brickfall
