/*
 * Carries a racer through a hit, from the struck building to rolling again. OnObstacleHit filters
 * the contact, then ApplyHit slows the racer and may start GoToRagdoll, which fades the animation
 * out and leaves the body limp. GoToAnim reverses that, started by GoToRagdoll itself or, after a
 * revive, by RacerHoles. The coroutines share the racer's RagdollBlend, whose knocked-down flag
 * keeps a second hit from starting another knock-down. Both blend loops look for a freeze on each
 * pass and give up when they find one.
 */
#include "characters/RacerKnockdown.h"

#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "characters/powerups/RacerPowerups.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void RacerKnockdown::OnObstacleHit(CharacterController& racer, GameObject& contact,
                                   bool onRollPowerupMode, bool finishLine) {
    if (racer._state == CharacterController::States::FREEZED) {
        return;
    }
    BuildingController* building = CharacterController::GetBuildingController(contact);
    // A building already touched is ignored, so one building cannot slow or knock down the racer
    // twice through this path.
    if (!building || building->isTouched()) {
        return;
    }
    if (RacerPowerups* kit = racer._powerups.Get()) {
        kit->StopHitBar(racer);
    }
    ApplyHit(racer, onRollPowerupMode, finishLine);
    racer._haveObstacleInFront = false;
    HitBuilding(racer, *building, onRollPowerupMode);
}

void RacerKnockdown::ApplyHit(CharacterController& racer, bool onRollPowerupMode, bool finishLine) {
    // At the end of the race a hit neither slows nor knocks down the racer; just the fire effect
    // below is still handled.
    if (racer._state != CharacterController::States::END) {
        if (Rigidbody* body = racer._rigidBody.Get()) {
            // The setting is the share of speed that is kept: at 0.4, a speed of 10 becomes 4. On
            // a ROLL the factor is 1, so nothing is lost.
            const float reduction =
                onRollPowerupMode ? 1.0f : racer._otherSettings->velocityReductionOnHit;
            // The speed is taken from the last frame because the collision itself may already have
            // changed the body's current velocity.
            body->SetVelocity(racer._lastFrameVelocity * reduction);
        }
        // While a knock-down is under way a further hit still sets the speed above, but must not
        // start a second coroutine that would fight over the same weights.
        if (!racer._ragdoll.knockedDown()) {
            if (!onRollPowerupMode && !finishLine) {
                racer._body.Constrain(RacerBody::kRollConstraints);
                racer._state = CharacterController::States::OBSTACLE_HIT;
                racer.SetRollCollider();
                const bool waitForRevive = racer.IsReviveMode();
                // In revive mode the coroutine ends with the body limp, and the racer lies there
                // until Revive starts GoToAnim.
                racer.StartCoroutine(GoToRagdoll(racer, !waitForRevive), "GoToRagdoll");
                if (waitForRevive) {
                    racer._revival.DiedKnockedDown();
                }
            }
            if (CharacterEffects* effects = racer._effects.Get()) {
                effects->StopRollFX();
            }
        }
    }
    // The finish line puts the visible fire out; the level itself stays.
    if (OnFireMeter* meter = racer._onFireMeter.Get();
        finishLine && meter && meter->onFireIndex() > 0) {
        // Effects are counted from 0 and levels from 1, so level 3 switches off effect 2; level 0
        // has no effect to switch off.
        meter->ToggleOnFireFX(meter->onFireIndex() - 1, false);
    }
}

void RacerKnockdown::HitBuilding(CharacterController& racer, BuildingController& bc,
                                 bool onRollPowerupMode) {
    if (onRollPowerupMode) {
        // The building is told about the fire before the touch, as the boulder does with its own
        // notice.
        bc.GoingToBeHitByOnFire();
    }
    bc.TouchBy(racer.gameObject());
}

void RacerKnockdown::CollisionStay(CharacterController& racer, GameObject& contact) {
    if (!contact.CompareTag(CharacterController::kObstacleTag)) {
        return;
    }
    if (BuildingController* building = CharacterController::GetBuildingController(contact);
        building && !building->isTouched()) {
        // This path skips ApplyHit, so a building toppled by lasting contact costs the racer no
        // speed.
        HitBuilding(racer, *building, false);
    }
}

Coroutine RacerKnockdown::GoToRagdoll(CharacterController& racer, bool goBackToAnim) {
    const double start = racer.engine().time().time();
    float elapsed = 0.0f;
    racer.SetRollCollider();
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Knockdown();
    }
    racer._ragdoll.BeginKnockdown();
    // A duration of zero skips the loop and with it the division. With a duration of 0.5, progress
    // is 0.4 after 0.2 seconds.
    while (elapsed < racer._animToRagdollDuration) {
        if (CheckAndManageFreezeDuringRagdollCoroutine(racer)) {
            co_return;
        }
        elapsed = static_cast<float>(racer.engine().time().time() - start);
        racer._ragdoll.IntoRagdoll(racer._animToRagdollCurve,
                                   elapsed / racer._animToRagdollDuration);
        co_await WaitForEndOfFrame{};
    }
    // The last pass need not land exactly on the end of the curve, so the weights are set to zero
    // outright.
    racer._ragdoll.Limp();
    if (!goBackToAnim) {
        co_await WaitForEndOfFrame{};
        co_return;
    }
    // Counted from the hit, so the blend above is part of the time in the ragdoll.
    while (elapsed < racer._timeInRagdollBeforeRecovery) {
        if (CheckAndManageFreezeDuringRagdollCoroutine(racer)) {
            co_return;
        }
        // The time goes on from the blend's: with a blend of 0.5 seconds and a recovery time of 2,
        // the racer lies limp for about 1.5.
        elapsed = static_cast<float>(racer.engine().time().time() - start);
        co_await WaitForEndOfFrame{};
    }
    racer._body.Constrain(RacerBody::kTumbleConstraints);
    racer.StartCoroutine(GoToAnim(racer), "GoToAnim");
    co_await WaitForEndOfFrame{};
}

Coroutine RacerKnockdown::GoToAnim(CharacterController& racer) {
    const double start = racer.engine().time().time();
    float elapsed = 0.0f;
    const glm::quat startRotation = racer.transform().rotation();
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Recover();
    }
    while (elapsed < racer._ragdollToAnimDuration) {
        if (CheckAndManageFreezeDuringRagdollCoroutine(racer)) {
            co_return;
        }
        elapsed = static_cast<float>(racer.engine().time().time() - start);
        const float weight = racer._ragdoll.BackToAnim(racer._ragdollToAnimCurve,
                                                       elapsed / racer._ragdollToAnimDuration);
        if (Rigidbody* body = racer._rigidBody.Get()) {
            // The weight that tightens the ragdoll also turns the body, from the way it lay at 0
            // to upright at 1, so limbs and root arrive together.
            body->MoveRotation(glm::normalize(glm::mix(startRotation, kUpright, weight)));
        }
        co_await WaitForEndOfFrame{};
    }
    // This clears the knocked-down flag before the roll restarts; left set, it would keep later
    // hits from knocking the racer down.
    racer._ragdoll.Recovered();
    racer.Stop();
    racer.StartRoll();
    co_await WaitForEndOfFrame{};
}

// Returns true when the calling coroutine must end at once. Recovered has then already pinned the
// limbs and cleared the knocked-down flag, which the abandoned coroutine would otherwise leave
// set.
bool RacerKnockdown::CheckAndManageFreezeDuringRagdollCoroutine(CharacterController& racer) {
    if (racer._state != CharacterController::States::FREEZED) {
        return false;
    }
    racer._ragdoll.Recovered();
    return true;
}

void RacerKnockdown::ResetRagdoll(CharacterController& racer) {
    // Coroutines are stopped first, so that no blend still running can write its weights over the
    // reset ones.
    racer.StopAllCoroutines();
    racer._body.Constrain(RacerBody::kRollConstraints);
    racer._ragdoll.Reset();
}

void RacerKnockdown::LateUpdateObstacleHit(CharacterController& racer) {
    Rigidbody* hips = racer._hips.Get();
    const Rigidbody* body = racer._rigidBody.Get();
    if (hips && body) {
        const glm::vec3 at = hips->position();
        // Just z follows the root; x and y stay where the physics put the hips, so the limp body
        // can still fall and slide sideways.
        hips->MovePosition({at.x, at.y, body->position().z});
    }
}

}  // namespace brickfall
