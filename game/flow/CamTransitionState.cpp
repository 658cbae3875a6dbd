/*
 * Hides the gameplay screen and switches off a camera object on entry, notes the time, and reports
 * the finish event once more than the configured time has passed.
 */
#include "game/flow/CamTransitionState.h"

#include "engine/core/Engine.h"

namespace brickfall {

void CamTransitionState::OnEnter() {
    SetActive(_gameplayScreen.Get(), false);
    SetActive(_cam.Get(), false);
    _initialTime = engine().time().time();
}

std::string CamTransitionState::OnUpdate() {
    const double elapsed = engine().time().time() - _initialTime;
    return elapsed > otherSettings().transitionTimeCamTransitionEnd ? FINISH_EVENT : "";
}

}  // namespace brickfall
