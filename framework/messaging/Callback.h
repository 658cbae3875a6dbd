#pragma once

#include <concepts>

#include "framework/events/BoundMethod.h"
#include "framework/events/MethodTraits.h"
#include "framework/messaging/IGameEvent.h"

namespace brickfall {

// A messenger listener for events of type T: a method of an engine object taking const T&.
//   messenger.AddListener(Callback<LevelWon>::Of<&Confetti::OnLevelWon>(*this), Priority::High);
// Two callbacks are equal when they have the same object and the same method.
template <std::derived_from<IGameEvent> T>
class Callback {
public:
    template <auto Method, class Target>
    static Callback Of(Target& target) {
        static_assert(std::same_as<typename MethodTraits<decltype(Method)>::Parameter, T>,
                      "the method must take the callback's event type");
        return Callback(BoundMethod::Of<Method, IGameEvent>(target));
    }

    const BoundMethod& bound() const { return _bound; }
    friend bool operator==(const Callback&, const Callback&) = default;

private:
    explicit Callback(BoundMethod bound) : _bound(bound) {}

    BoundMethod _bound;
};

}  // namespace brickfall
