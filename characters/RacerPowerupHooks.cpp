/*
 * Passes powerup events from the racer to its RacerPowerups and adjusts the racer's own state and
 * look around them. Most calls first fetch the kit and do nothing without one. The thaw, the hit
 * bar's end and a bar's touch work on the racer directly, and a star is handled through the star
 * object's own controller.
 */
#include "characters/RacerPowerupHooks.h"

#include "characters/CharacterController.h"
#include "characters/CharacterRenderer.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "characters/powerups/PowerupStarController.h"
#include "characters/powerups/RacerPowerups.h"
#include "data/sound/SoundSystem.h"
#include "engine/core/Transform.h"

namespace brickfall {

void RacerPowerupHooks::OnPowerupPicked(CharacterController& racer, PowerupType powerupType) {
    if (RacerPowerups* kit = racer._powerups.Get()) {
        kit->Grant(racer, powerupType);
    }
}

void RacerPowerupHooks::StopRollingPowerup(CharacterController& racer) {
    if (RacerPowerups* kit = racer._powerups.Get()) {
        kit->StopRollLook();
    }
}

void RacerPowerupHooks::EndAllPowerups(CharacterController& racer, bool finishLine) {
    if (RacerPowerups* kit = racer._powerups.Get()) {
        kit->EndAll(racer, finishLine);
    }
}

void RacerPowerupHooks::LandJetpack(CharacterController& racer) {
    // The jetpack state is cleared first and without conditions, so a racer with no kit or no
    // jetpack object still counts as landed.
    racer._powerupJetpackStates = CharacterController::PowerupJetpackStates::NONE;
    RacerPowerups* kit = racer._powerups.Get();
    if (PowerupJetpackController* jetpack = kit ? kit->jetpack() : nullptr) {
        jetpack->AnimateHide();
    }
}

void RacerPowerupHooks::Freeze(CharacterController& racer) {
    if (RacerPowerups* kit = racer._powerups.Get()) {
        kit->Freeze(racer);
    }
}

void RacerPowerupHooks::UnFreeze(CharacterController& racer, bool finishLine) {
    // The roll has to be restarted here because a freeze during a knock-down ends its coroutine
    // before that reaches StartRoll. At the finish line just the frozen look is removed and the
    // racer does not start rolling again.
    if (!finishLine) {
        racer.StartRoll();
        racer.SetRollCollider();
    }
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Unfreeze();
    }
}

void RacerPowerupHooks::HitBarPowerupModeIsOver(CharacterController& racer) {
    // The reference is emptied before the renderer is told to roll without a bar, so racer and
    // look agree that it is over.
    racer._powerupHitBar = Ref<Behaviour>();
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Roll(false, false);
    }
}

void RacerPowerupHooks::OnHitBarTouched(CharacterController& racer, const Collider& bar,
                                        bool invincible) {
    // A racer's own bar must not knock it down, and a frozen racer has to keep its state, which a
    // hit would replace.
    if (invincible || racer._state == CharacterController::States::FREEZED ||
        PowerupHitBarController::IsCarriedBy(bar, racer)) {
        return;
    }
    // Both flags are false, so this counts as an ordinary hit, with slowing and knock-down but no
    // building to topple.
    racer.ApplyHit(false, false);
}

void RacerPowerupHooks::PlayStarCollectedAnimation(CharacterController& racer, GameObject& star) {
    // An object without the star controller gives neither animation nor sound.
    if (auto* controller = star.GetComponent<PowerupStarController>()) {
        controller->OnCollected();
        SoundSystem::PlayCue(racer.engine(), "star_pickup", racer.transform().position());
    }
}

}  // namespace brickfall
