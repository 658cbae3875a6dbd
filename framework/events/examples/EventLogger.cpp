/*
 * Subscribes to a node's dispatcher on enable and leaves it on disable, with one of two handlers
 * chosen by a flag; both handlers pass their text to Heard, which logs and stores it.
 */
#include "framework/events/examples/EventLogger.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/events/examples/EventNode.h"
#include "framework/events/examples/GreetingEvent.h"

namespace brickfall {

void EventLogger::OnGreeting(const GreetingEvent& greeting) {
    Heard("greeting " + greeting.text);
}

void EventLogger::OnAnyEvent(const RaisedEvent& event) {
    Heard("event " + TypeName::Short(event.type()));
}

void EventLogger::OnEnable() {
    EventNode* node = _node.Get();
    if (!node) {
        return;
    }
    if (_everything) {
        node->dispatcher().AddDefaultListener(
            DefaultEventDelegate::Of<&EventLogger::OnAnyEvent>(*this));
    } else {
        node->dispatcher().AddListener(
            EventDelegate<GreetingEvent>::Of<&EventLogger::OnGreeting>(*this));
    }
}

void EventLogger::OnDisable() {
    EventNode* node = _node.Get();
    if (!node) {
        return;
    }
    // Takes back both kinds, so a flag changed while enabled leaves no listener behind; removing
    // one that isn't listed does nothing. The freshly built delegates match because bindings
    // compare by object and method.
    node->dispatcher().RemoveDefaultListener(
        DefaultEventDelegate::Of<&EventLogger::OnAnyEvent>(*this));
    node->dispatcher().RemoveListener(
        EventDelegate<GreetingEvent>::Of<&EventLogger::OnGreeting>(*this));
}

void EventLogger::Heard(std::string what) {
    // Must come before the push_back, which moves the text away.
    Log::Info(gameObject().name() + " heard " + what, this, "events");
    _heard.push_back(std::move(what));
}

}  // namespace brickfall
