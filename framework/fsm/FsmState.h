#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "framework/fsm/FsmTransition.h"

namespace brickfall {

// A state of a component state machine. The machine, not the engine, drives it: OnUpdate
// runs once per frame while the state is current and returns an event name, or "" to stay.
class FsmState : public Behaviour {
public:
    void SetTransitions(std::vector<FsmTransition> transitions) {
        _transitions = std::move(transitions);
    }
    const std::vector<FsmTransition>& transitions() const { return _transitions; }
    bool IsRunning() const { return _isRunnig; }

    void OnStateEnter();
    void OnStateExit();
    std::string OnStateUpdate() { return OnUpdate(); }
    // The target of the first transition with exactly this event, or nullptr.
    FsmState* GetTransitionState(const std::string& transitionEvent) const;

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("_transitions", &FsmState::_transitions);
    }

protected:
    virtual void OnEnter() {}
    virtual std::string OnUpdate() { return {}; }
    virtual void OnExit() {}

private:
    std::vector<FsmTransition> _transitions;
    bool _isRunnig = false;
};

}  // namespace brickfall
