/*
 * Turns a held press into a jump direction. PressStep starts the sweep and the slow motion,
 * AimStep moves the angle on once per physics step, and EndAim clears the press and restores
 * normal time. The angle lives in the player's _aim and is written to the body's rotation;
 * LaunchVelocity reads the direction back from that rotation, so the body must be tilted before
 * the trajectory is predicted.
 */
#include "characters/PlayerAim.h"

#include "characters/OldPlayerController.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/race/TimeManager.h"
#include "presentation/feedback/HapticController.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

// A positive angle leans the up axis from +y towards +z: at 0 degrees it is (0, 1, 0), at 90
// degrees (0, 0, 1).
glm::quat Tilt(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

using TutorialStates = OldPlayerController::TutorialStates;

void PlayerAim::PressStep(OldPlayerController& player) {
    player._preparingJump = true;
    // A new press during the tutorial's hold hint continues from the angle already reached; any
    // other press starts the sweep afresh.
    const bool resumeTutorialAim =
        player._tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        player._aim.angle() != 0.0f;
    if (!resumeTutorialAim) {
        player._aim.Begin(player._otherSettings->minMaxRotationJump);
    }
    if (HapticController* haptics = player._hapticController.Get()) {
        haptics->AddLightImpact();
    }
    if (TimeManager* time = player._timeManager.Get()) {
        time->StartSlowDown();
    }
    // The press is used up here, so it does not count as a new one on the next step.
    player._inputDown = false;
}

bool PlayerAim::AimStep(OldPlayerController& player) {
    const glm::ivec2 range = player._otherSettings->minMaxRotationJump;
    const float angle = player._aim.angle();
    // Tests the angle left by the previous step, before advancing it. With range.x at 20 and a
    // tutorial angle of 45, an angle of 46 goes on sweeping, while 45 stops for the hint.
    if (player._tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        static_cast<float>(range.x) <= angle && angle <= player._tutorialJumpAngle) {
        player._hints.ShowReleaseTutorial(player);
        // Leaving the holding state makes the test above fail from now on, so the release hint is
        // not shown again on each step.
        player._tutorialState = TutorialStates::JUMP_WAITING_RELEASE_INPUT;
        player._state = CharacterController::States::TUTORIAL_GAME_FREEZE;
        // The sweep stops here, but the line is still drawn, from the tilt the body already has.
        UpdateTrajectoryLine(player);
        return true;
    }
    player._aim.Advance(player.engine().time().fixedDeltaTime(),
                        player._otherSettings->playerAimingSpeed,
                        player._otherSettings->playerAimCurve, range);
    UpdateCharacterAccordingToJumpAngle(player);
    return false;
}

void PlayerAim::UpdateCharacterAccordingToJumpAngle(OldPlayerController& player) {
    const float angle = player._aim.angle();
    player.transform().SetLocalRotation(Tilt(angle));
    // The body's axes point along the jump; the model and the collider stay upright.
    if (GameObject* visual = player._visualRoot.Get()) {
        // The opposite tilt cancels the root's, since these are children that would otherwise lean
        // with it.
        visual->transform().SetLocalRotation(Tilt(-angle));
    }
    if (CapsuleCollider* capsule = player._capsuleCollider.Get()) {
        capsule->transform().SetLocalRotation(Tilt(-angle));
    }
    UpdateTrajectoryLine(player);
}

// Depends on the body's current rotation, not on the stored angle. With a force of 10 and a tilt
// of 45 degrees, the result is about (0, 7.1, 7.1).
glm::vec3 PlayerAim::LaunchVelocity(const OldPlayerController& player) const {
    const bool jetpack =
        player._powerupJetpackStates == CharacterController::PowerupJetpackStates::CARRYING;
    const float force = jetpack ? player._powerupSettings->powerupJetPackJumpForce
                                : player._otherSettings->jumpForce;
    return player.transform().up() * force;
}

void PlayerAim::UpdateTrajectoryLine(OldPlayerController& player) {
    Time& time = player.engine().time();
    if (TrajectoryLine* line = player._trajectoryLine.Get()) {
        // Measured in unscaled time, so the slow motion of the aim does not change how long the
        // drawn line lasts.
        line->SetVisibleDuration(time.unscaledDeltaTime());
        const bool jetpack =
            player._powerupJetpackStates == CharacterController::PowerupJetpackStates::CARRYING;
        line->PredictAndDraw(
            player.transform().position(), LaunchVelocity(player),
            PhysicsWorld::Of(player.engine()).gravity(), 0.0f,
            jetpack ? &player._powerupSettings->powerupJetpackTrajectoryGradient : nullptr);
    }
    UpdateScroll(player, time.fixedDeltaTime());
}

void PlayerAim::UpdateScroll(OldPlayerController& player, float deltaTime) {
    // The offset advances even without a line to show it on.
    const glm::vec2 offset = player._currectScroll.Advance(player.scrollSpeed, deltaTime);
    if (TrajectoryLine* line = player._trajectoryLine.Get()) {
        line->SetTextureOffset(offset);
    }
}

// May be called with no aim under way, as a building hit or a ROLL does. Only the model is turned
// upright here; the root and the capsule keep their rotation.
void PlayerAim::EndAim(OldPlayerController& player) {
    player._inputDown = false;
    player._inputUp = false;
    if (TimeManager* time = player._timeManager.Get()) {
        time->StopSlowDown();
    }
    player._preparingJump = false;
    if (GameObject* visual = player._visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
}

}  // namespace brickfall
