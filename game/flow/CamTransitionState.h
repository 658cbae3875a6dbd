#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/flow/FlowState.h"

namespace brickfall {

// The view of the finish after the player crosses it; leaves with "finish" once its time
// is up.
class CamTransitionState : public FlowState {
public:
    static constexpr const char* FINISH_EVENT = "finish";

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        FsmState::Describe(type);
        type.Field("_gameplayScreen", &CamTransitionState::_gameplayScreen)
            .Field("_cam", &CamTransitionState::_cam);
    }

protected:
    void OnEnter() override;
    std::string OnUpdate() override;

private:
    Ref<Behaviour> _gameplayScreen;
    Ref<GameObject> _cam;
    double _initialTime = 0.0;
};

}  // namespace brickfall
