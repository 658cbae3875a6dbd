#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/events/BoundMethod.h"
#include "framework/events/DefaultEventDelegate.h"
#include "framework/events/EventDelegate.h"
#include "framework/events/RaisedEvent.h"

namespace brickfall {

// An event hub owned by whoever creates it, independent of the registry. Typed listeners
// hear the events raised as their type; default listeners hear every event, first; child
// dispatchers hear every event raised on their parent, after its own listeners. A listener
// that fails is logged and skipped; the others still hear the event.
//
// Every listener list is copied before a raise walks it, so listeners added or removed by a
// callback take effect from the next raise. Listeners and children are held weakly: a
// destroyed listener object or child dispatcher is skipped and forgotten.
class EventDispatcher {
public:
    // How a parent holds a child: empty once the child is destroyed.
    using Link = std::weak_ptr<EventDispatcher*>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Appends the listener unless an equal one is listed for T.
    template <class T>
    void AddListener(EventDelegate<T> listener) {
        AddTyped(typeid(T), listener.bound());
    }
    // False when T has no list; true otherwise, also when the listener was not in it.
    template <class T>
    bool RemoveListener(EventDelegate<T> listener) {
        return RemoveTyped(typeid(T), listener.bound());
    }
    void AddDefaultListener(DefaultEventDelegate listener);
    void RemoveDefaultListener(DefaultEventDelegate listener);

    // The same child may be added more than once and then hears each event as many times.
    // A dispatcher that this one already is, or is below, is refused with an error: raising
    // would go round forever.
    void AddDispatcher(EventDispatcher& dispatcher);
    // Removes the first occurrence; false when there was none.
    bool RemoveDispatcher(EventDispatcher& dispatcher);

    // Typed listeners are picked by the type argument, not by what `e` really is.
    template <class T>
    void Raise(const T& e) {
        RaiseAs(typeid(T), &e, RaisedEvent(e));
    }
    template <std::default_initializable T>
    void Raise() {
        Raise(T{});
    }

    // Forgets every listener and child.
    void UnregisterAll();

    // Append a description of the listeners to `debugStr`.
    template <class T>
    void DEBUG_PrintListenersForType(std::string& debugStr) {
        DEBUG_PrintListenersForType(typeid(T), debugStr);
    }
    void DEBUG_PrintListenersForType(const std::type_info& type, std::string& debugStr);
    void DEBUG_PrintAllListeners(std::string& debugStr);

    const std::vector<DefaultEventDelegate>& defaultDelegate() const { return _defaultDelegate; }
    const std::vector<Link>& dispatchers() const { return _dispatchers; }

private:
    struct TypedDelegates {
        const std::type_info* type;
        std::vector<BoundMethod> delegates;
    };

    TypedDelegates* Find(const std::type_info& type);
    void AddTyped(const std::type_info& type, const BoundMethod& listener);
    bool RemoveTyped(const std::type_info& type, const BoundMethod& listener);
    void RaiseAs(const std::type_info& type, const void* e, const RaisedEvent& plain);
    // Whether `other` is this dispatcher or one below it.
    bool Reaches(const EventDispatcher& other) const;
    void ForgetDestroyed(const std::type_info& type);

    // The dispatcher alive, for links to it. Dispatchers are plain members of whatever owns
    // them, in no engine, so they mark their own lifetime instead of having an engine handle.
    const std::shared_ptr<EventDispatcher*> _self = std::make_shared<EventDispatcher*>(this);
    // By event type, in the order the types were first listened to.
    std::vector<TypedDelegates> _delegates;
    std::vector<DefaultEventDelegate> _defaultDelegate;
    std::vector<Link> _dispatchers;
};

}  // namespace brickfall
