#pragma once

#include <concepts>

#include "framework/events/BoundMethod.h"
#include "framework/events/MethodTraits.h"

namespace brickfall {

// A dispatcher listener for events of type T: a method of an engine object taking const T&.
//   dispatcher.AddListener(EventDelegate<DoorOpened>::Of<&Alarm::OnDoorOpened>(*this));
template <class T>
class EventDelegate {
public:
    template <auto Method, class Target>
    static EventDelegate Of(Target& target) {
        static_assert(std::same_as<typename MethodTraits<decltype(Method)>::Parameter, T>,
                      "the method must take the delegate's event type");
        return EventDelegate(BoundMethod::Of<Method, T>(target));
    }

    const BoundMethod& bound() const { return _bound; }
    friend bool operator==(const EventDelegate&, const EventDelegate&) = default;

private:
    explicit EventDelegate(BoundMethod bound) : _bound(bound) {}

    BoundMethod _bound;
};

}  // namespace brickfall
