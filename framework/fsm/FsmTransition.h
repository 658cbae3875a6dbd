#pragma once

#include <string>
#include <utility>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"

namespace brickfall {

class FsmState;

// One designer-edited edge of a component state machine: an event and its target state.
class FsmTransition {
public:
    FsmTransition() = default;
    FsmTransition(std::string transitionEvent, FsmState* toState)
        : _transitionEvent(std::move(transitionEvent)), _toState(toState) {}

    const std::string& TransitionEvent() const { return _transitionEvent; }
    FsmState* ToState() const { return _toState.Get(); }

    static void Describe(TypeBuilder<FsmTransition>& type);

private:
    std::string _transitionEvent;
    Ref<FsmState> _toState;
};

}  // namespace brickfall
