/*
 * Places the jetpack on the racer each frame and plays its looks. LateUpdate prefers the body part
 * it is worn on and falls back to the parent racer; with neither, it stays where it is. Show
 * switches the object on and looks up the animator that the later triggers use.
 */
#include "characters/powerups/PowerupJetpackController.h"

#include "characters/powerups/PowerupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace brickfall {

void PowerupJetpackController::Awake() {
    // Read before KeepUpright first overwrites the local position.
    _restPosition = transform().localPosition();
}

void PowerupJetpackController::LateUpdate() {
    if (const GameObject* part = _wornOn.Get()) {
        StrapTo(part->transform());
    } else if (const Transform* carrier = transform().parent()) {
        KeepUpright(*carrier);
    }
}

void PowerupJetpackController::StrapTo(const Transform& part) {
    // The offset turns with the part: (0, 0, -1) on a part turned 90 degrees about Y becomes (-1,
    // 0, 0).
    const glm::quat turn = part.rotation();
    transform().SetPositionAndRotation(part.position() + turn * _wornOffset, turn);
}

void PowerupJetpackController::KeepUpright(const Transform& carrier) {
    // Position needs the same inverse as rotation; otherwise the jetpack would stay upright but
    // swing around the tilting racer.
    const glm::quat upright = glm::inverse(carrier.localRotation());
    transform().SetLocalRotation(upright);
    transform().SetLocalPosition(upright * _restPosition);
}

void PowerupJetpackController::Show() {
    gameObject().SetActive(true);
    _animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    PowerupAnimator::Restart(_animator.Get());
}

void PowerupJetpackController::AnimateBoost() {
    PowerupAnimator::Trigger(_animator.Get(), kBoostTrigger);
}

void PowerupJetpackController::AnimateCooldown() {
    PowerupAnimator::Trigger(_animator.Get(), kCooldownTrigger);
}

void PowerupJetpackController::AnimateHide() {
    // An inactive jetpack plays no animation that could reach Hide, so it is switched off
    // directly.
    if (!gameObject().activeInHierarchy() ||
        !PowerupAnimator::Trigger(_animator.Get(), kHideTrigger)) {
        Hide();
    }
}

void PowerupJetpackController::Hide() {
    gameObject().SetActive(false);
}

const MethodTable& PowerupJetpackController::Methods() const {
    static const MethodTable table = MethodTable::Of<PowerupJetpackController>(
        Behaviour::Methods(), {{"Hide", &PowerupJetpackController::Hide}});
    return table;
}

}  // namespace brickfall
