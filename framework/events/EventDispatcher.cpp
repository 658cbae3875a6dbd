/*
 * Delivers an event to default listeners, then to the listeners of its type, then down through
 * child dispatchers. Adding, removing and printing work on the same three lists that RaiseAs
 * reads. Callbacks may change those lists or destroy the dispatcher, so a raise walks local copies
 * and checks its own link between stages. Dead entries are dropped when a listener is added, when
 * a type is printed and after a raise that met one.
 */
#include "framework/events/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace brickfall {
namespace {

// A failing listener must not keep the event from the others. False when the listener's
// object is gone.
bool CallGuarded(const BoundMethod& listener, const void* argument, const std::type_info& type) {
    const auto report = [&](const std::string& why) {
        Log::Error("[EventDispatcher] listener " + listener.TargetText() + "." +
                       std::string(listener.method().name) + " failed on " + TypeName::Full(type) +
                       ": " + why,
                   nullptr, "events");
    };
    try {
        // Invoke's false means the object was already gone; a listener that throws falls through
        // to true below, so a failure alone does not start a cleanup.
        return listener.Invoke(argument);
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("unknown error");
    }
    return true;
}

bool IsDead(const BoundMethod& listener) {
    return !listener.IsAlive();
}
bool IsDead(const DefaultEventDelegate& listener) {
    return !listener.bound().IsAlive();
}
bool IsDead(const EventDispatcher::Link& child) {
    return child.expired();
}
// The linked dispatcher, or null; the link itself is not kept alive past the call.
EventDispatcher* Live(const EventDispatcher::Link& child) {
    // The lock keeps alive only the shared cell that holds the pointer, not the dispatcher, so the
    // result must be used at once and looked up again after callbacks.
    const auto held = child.lock();
    return held ? *held : nullptr;
}
template <class T>
void DropDead(std::vector<T>& list) {
    std::erase_if(list, [](const T& entry) { return IsDead(entry); });
}

// Dereferences the target without a check, so dead listeners must be dropped first, as
// DEBUG_PrintListenersForType does.
void DescribeListener(const BoundMethod& listener, std::string& debugStr) {
    const Object* target = listener.target();
    debugStr += "\tTarget class " + TypeName::Full(typeid(*target)) + "\n";
    debugStr += "\tTarget instance " + target->DebugName() + "\n";
    debugStr += "\tTarget Method " + listener.method().Signature() + "\n";
    debugStr += "\n";
}

}  // namespace

void EventDispatcher::AddDefaultListener(DefaultEventDelegate listener) {
    // Without this, listeners of destroyed objects would pile up in a dispatcher that is added to
    // but seldom raised.
    DropDead(_defaultDelegate);
    if (std::find(_defaultDelegate.begin(), _defaultDelegate.end(), listener) ==
        _defaultDelegate.end()) {
        _defaultDelegate.push_back(listener);
    }
}

void EventDispatcher::RemoveDefaultListener(DefaultEventDelegate listener) {
    const auto found = std::find(_defaultDelegate.begin(), _defaultDelegate.end(), listener);
    if (found != _defaultDelegate.end()) {
        _defaultDelegate.erase(found);
    }
}

void EventDispatcher::AddDispatcher(EventDispatcher& dispatcher) {
    // The search starts at the child: if A already holds B, then B.AddDispatcher(A) finds B below
    // A and is refused. Adding a dispatcher to itself matches at the first step.
    if (dispatcher.Reaches(*this)) {
        Log::Error(
            "[EventDispatcher] a dispatcher can't be added below itself: raising would "
            "never end",
            nullptr, "events");
        return;
    }
    _dispatchers.emplace_back(dispatcher._self);
}

bool EventDispatcher::RemoveDispatcher(EventDispatcher& dispatcher) {
    // An expired link reads as null and so can't match the address looked for.
    const auto found = std::find_if(_dispatchers.begin(), _dispatchers.end(),
                                    [&](const Link& child) { return Live(child) == &dispatcher; });
    if (found == _dispatchers.end()) {
        return false;
    }
    _dispatchers.erase(found);
    return true;
}

void EventDispatcher::UnregisterAll() {
    _delegates.clear();
    _defaultDelegate.clear();
    _dispatchers.clear();
}

void EventDispatcher::DEBUG_PrintListenersForType(const std::type_info& type,
                                                  std::string& debugStr) {
    // This empties lists but does not remove them, so a type whose listeners have all died prints
    // "0 listener(s)" and not the text for a type without a list.
    ForgetDestroyed(type);
    if (const TypedDelegates* list = Find(type)) {
        debugStr += std::to_string(list->delegates.size()) + " listener(s) for the event " +
                    TypeName::Full(type) + "\n";
        for (const BoundMethod& listener : list->delegates) {
            DescribeListener(listener, debugStr);
        }
    } else {
        debugStr += "There are no listeners for the event " + TypeName::Full(type) + "\n";
    }
    debugStr += "\n";
}

void EventDispatcher::DEBUG_PrintAllListeners(std::string& debugStr) {
    for (std::size_t at = 0; at < _delegates.size(); ++at) {
        DEBUG_PrintListenersForType(*_delegates[at].type, debugStr);
    }
}

EventDispatcher::TypedDelegates* EventDispatcher::Find(const std::type_info& type) {
    // Compares the type_info objects by value, because the language does not promise one address
    // per type.
    const auto found = std::find_if(_delegates.begin(), _delegates.end(),
                                    [&](const TypedDelegates& list) { return *list.type == type; });
    return found == _delegates.end() ? nullptr : &*found;
}

void EventDispatcher::AddTyped(const std::type_info& type, const BoundMethod& listener) {
    ForgetDestroyed(type);
    TypedDelegates* list = Find(type);
    if (!list) {
        // Growing _delegates may move the other lists, so a pointer from Find must not be kept
        // across this call.
        list = &_delegates.emplace_back(TypedDelegates{&type, {}});
    }
    if (std::find(list->delegates.begin(), list->delegates.end(), listener) ==
        list->delegates.end()) {
        list->delegates.push_back(listener);
    }
}

bool EventDispatcher::RemoveTyped(const std::type_info& type, const BoundMethod& listener) {
    TypedDelegates* list = Find(type);
    if (!list) {
        return false;
    }
    const auto found = std::find(list->delegates.begin(), list->delegates.end(), listener);
    if (found != list->delegates.end()) {
        // The list stays even when this empties it, so a later RemoveListener for the type still
        // returns true.
        list->delegates.erase(found);
    }
    return true;
}

void EventDispatcher::RaiseAs(const std::type_info& type, const void* e, const RaisedEvent& plain) {
    // A listener may destroy whatever owns this dispatcher: check before each step that
    // reads it again.
    const Link self = _self;
    bool metDestroyed = false;
    const std::vector<DefaultEventDelegate> defaults = _defaultDelegate;
    for (const DefaultEventDelegate& listener : defaults) {
        // The |= runs the call whatever the flag holds; a short-circuiting || would skip the
        // remaining listeners after the first dead one.
        metDestroyed |= !CallGuarded(listener.bound(), &plain, type);
    }
    if (self.expired()) {
        return;
    }
    // Looked up only after the default listeners have run, since they may have grown or cleared
    // _delegates. A typed listener that one of them adds for this type is therefore in the copy
    // and hears this event.
    const TypedDelegates* list = Find(type);
    const std::vector<BoundMethod> typed = list ? list->delegates : std::vector<BoundMethod>{};
    for (const BoundMethod& listener : typed) {
        metDestroyed |= !CallGuarded(listener, e, type);
    }
    if (self.expired()) {
        return;
    }
    const std::vector<Link> children = _dispatchers;
    for (const Link& child : children) {
        // Resolved just before use because an earlier child's listeners may have destroyed this
        // one. The loop touches only locals, so it can go on even if this dispatcher goes away
        // meanwhile.
        EventDispatcher* live = Live(child);
        metDestroyed |= !live;
        if (live) {
            live->RaiseAs(type, e, plain);
        }
    }
    // Cleaning up reads members, so it needs one more check after the children ran. An enclosing
    // raise is not disturbed, as it walks its own copies.
    if (metDestroyed && !self.expired()) {
        ForgetDestroyed(type);
    }
}

bool EventDispatcher::Reaches(const EventDispatcher& other) const {
    if (this == &other) {
        return true;
    }
    // The recursion ends because AddDispatcher refuses every link that would close a loop.
    return std::any_of(_dispatchers.begin(), _dispatchers.end(), [&](const Link& child) {
        const EventDispatcher* live = Live(child);
        return live && live->Reaches(other);
    });
}

// Cleans the typed list of this event only; dead listeners of other types wait until their own
// type is added to, printed or raised.
void EventDispatcher::ForgetDestroyed(const std::type_info& type) {
    if (TypedDelegates* list = Find(type)) {
        DropDead(list->delegates);
    }
    DropDead(_defaultDelegate);
    DropDead(_dispatchers);
}

}  // namespace brickfall
