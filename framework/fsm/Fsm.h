#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class FsmState;

// A state machine whose states are components on its object and its active descendants;
// the first one found is the initial state. Each frame, a triggered event (or else the
// current state's OnUpdate result) picks a transition of the current state; at most one
// transition happens per frame.
class Fsm : public Behaviour {
public:
    void SetStartOnAwake(bool startOnAwake) { _startOnAwake = startOnAwake; }
    bool IsRunnig() const { return _running; }
    FsmState* currentState() const { return _currentState.Get(); }

    void StartFsm();
    void StopFsm();
    // Stored for the next per-frame step; a later call before it replaces the event.
    void Trigger(std::string transitionEvent) { _transitionEvent = std::move(transitionEvent); }

    static void Describe(TypeBuilder<Fsm>& type) {
        type.Field("_startOnAwake", &Fsm::_startOnAwake);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TransitionOn(const std::string& transitionEvent);

    bool _startOnAwake = false;
    std::vector<Ref<FsmState>> _states;
    Ref<FsmState> _currentState;
    bool _running = false;
    std::string _transitionEvent;
};

}  // namespace brickfall
