/*
 * Moves a bar along with its carrier for a set time and then removes it. Show stores the carrier
 * and starts the clock; each physics step copies the carrier's position plus the settings' offset.
 * Jumps and landings only change which animation plays, while the clock runs on. The timer, a lost
 * carrier and an outside stop all lead to End, which tells the carrier and destroys the object.
 */
#include "characters/powerups/PowerupHitBarController.h"

#include "characters/CharacterController.h"
#include "characters/powerups/PowerupAnimator.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace brickfall {

// Searches upwards from the collider, so the trigger may sit on a child of the bar. A trigger
// without a bar above it gives false.
bool PowerupHitBarController::IsCarriedBy(const Collider& trigger,
                                          const CharacterController& racer) {
    const auto* bar = trigger.GetComponentInParent<PowerupHitBarController>();
    return bar && bar->target() == &racer;
}

void PowerupHitBarController::Awake() {
    _powerupSettings = SettingsOf<PowerupSettingsSystem>(engine());
    _animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
}

void PowerupHitBarController::Show(CharacterController& target) {
    _target = Ref<CharacterController>(target);
    // Placed here as well, so the bar does not wait at its template's position for the first
    // physics step.
    transform().SetPosition(target.transform().position() +
                            _powerupSettings->powerupHitBarOffsetPosition);
    Invoke("AnimateEnd", _powerupSettings->powerupHitBarDuration);
}

CharacterController* PowerupHitBarController::target() const {
    return _target.Get();
}

void PowerupHitBarController::FixedUpdate() {
    const CharacterController* carrier = _target.Get();
    if (!carrier) {
        // Its carrier is gone (a level torn down): nothing left to carry it.
        End();
        return;
    }
    transform().SetPosition(carrier->transform().position() +
                            _powerupSettings->powerupHitBarOffsetPosition);
}

bool PowerupHitBarController::Animate(const char* trigger) {
    // True means no fallback is needed: AnimateEnd calls End only on false.
    if (!gameObject().activeInHierarchy()) {
        return true;
    }
    return PowerupAnimator::Trigger(_animator.Get(), trigger);
}

void PowerupHitBarController::AnimateEnd() {
    if (!Animate(kEndTrigger)) {
        End();
    }
}

// A landing's pending return is dropped, so the bar never shows in the air.
void PowerupHitBarController::AnimateHide() {
    CancelInvoke("Appear");
    // An appear trigger that was set but not yet used would bring the bar back after the hide.
    if (Animator* animator = _animator.Get()) {
        animator->ResetTrigger(kAppearTrigger);
    }
    Animate(kHideTrigger);
}

void PowerupHitBarController::AnimateAppear() {
    // A landing at 1.0 s shows the bar at 1.5 s; a jump at 1.2 s cancels that through AnimateHide.
    Invoke("Appear", kAppearDelay);
}

void PowerupHitBarController::Appear() {
    if (Animator* animator = _animator.Get()) {
        animator->ResetTrigger(kHideTrigger);
    }
    Animate(kAppearTrigger);
}

void PowerupHitBarController::End() {
    if (_ended) {
        return;
    }
    // Set before the carrier is told, so a call that comes back into End from there returns at
    // once.
    _ended = true;
    if (CharacterController* carrier = _target.Get()) {
        carrier->HitBarPowerupModeIsOver();
    }
    engine().Destroy(gameObject());
}

const MethodTable& PowerupHitBarController::Methods() const {
    static const MethodTable table = MethodTable::Of<PowerupHitBarController>(
        Behaviour::Methods(), {{"AnimateEnd", &PowerupHitBarController::AnimateEnd},
                               {"Appear", &PowerupHitBarController::Appear},
                               {"End", &PowerupHitBarController::End}});
    return table;
}

}  // namespace brickfall
