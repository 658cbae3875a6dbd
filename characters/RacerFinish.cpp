/*
 * Takes a racer out of the race: a collapse after the last jump, a pose on the podium, or a roll
 * in front of it. The first two set the END state, which the delayed freeze checks before acting.
 * Placement on the podium reads _racePosition, which TeleportToFrontOfPodium overwrites with a
 * marker.
 */
#include "characters/RacerFinish.h"

#include <glm/gtc/constants.hpp>

#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace brickfall {
namespace {

constexpr float kPodiumLift = 0.7f;
constexpr float kFrontOfPodiumGap = 2.0f;
constexpr float kFrontOfPodiumDistance = 26.0f;
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void RacerFinish::AfterLastJump(CharacterController& racer) {
    racer.StartCoroutine(racer._knockdown.GoToRagdoll(racer, false), "GoToRagdoll");
    // The body stays free for kLastJumpFreezeDelay, so the ragdoll has time to fall before
    // everything is locked.
    racer.Invoke("EnableAllRigidBodyConstraints", kLastJumpFreezeDelay);
    if (CharacterEffects* effects = racer._effects.Get()) {
        effects->StopAllFx();
    }
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
    }
    racer._state = CharacterController::States::END;
}

void RacerFinish::EnableAllRigidBodyConstraints(CharacterController& racer) {
    // The call arrives late, so the state is checked again: a racer that has left END meanwhile is
    // not frozen.
    if (racer._state == CharacterController::States::END) {
        racer._body.Constrain(FreezeAll);
    }
}

// Motion, effects and powerups are ended before the racer is placed, so nothing from the race
// carries on at the podium.
void RacerFinish::GoToPodium(CharacterController& racer, const glm::vec3& pos) {
    racer._state = CharacterController::States::END;
    if (CharacterEffects* effects = racer._effects.Get()) {
        effects->StopAllFx();
    }
    racer.ResetRagdoll();
    racer._body.Constrain(FreezeAll);
    racer.Stop();
    racer.EndAllPowerups(true);
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
        renderer->OnPodiumReached(racer._racePosition);
        renderer->transform().SetLocalRotation(kUpright);
    }
    racer.transform().SetPosition(pos + glm::vec3(0.0f, kPodiumLift, 0.0f));
    // Half a turn about y makes the racer's +z axis point to -z, towards the racers placed in
    // front of the podium.
    racer.transform().SetLocalRotation(
        glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (GameObject* visual = racer._visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
}

void RacerFinish::TeleportToFrontOfPodium(CharacterController& racer, int positionOffset,
                                          const glm::vec3& podiumPos) {
    const float jitter = racer.engine().random().Range(-1.0f, 1.0f);
    // With the podium at z 100, offsets 0, 1 and 2 give z 74, 72 and 70. The sideways jitter of up
    // to 1 keeps the row from being perfectly straight.
    racer.transform().SetPosition(
        {podiumPos.x + jitter, podiumPos.y,
         podiumPos.z -
             (kFrontOfPodiumGap * static_cast<float>(positionOffset) + kFrontOfPodiumDistance)});
    racer._racePosition = CharacterController::kInFrontOfPodium;
    racer.StartRoll();
    if (CharacterEffects* effects = racer._effects.Get()) {
        // Comes after StartRoll so that roll effects running by then are stopped; the racer rolls
        // without them.
        effects->StopRollFX();
    }
}

}  // namespace brickfall
