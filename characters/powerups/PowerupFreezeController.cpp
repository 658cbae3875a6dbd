/*
 * Runs one freeze from start to thaw. Setup schedules AnimateHide by name; that sets the hide
 * trigger, whose animation ends in HideAnimationTrigger, or calls it directly when the trigger
 * cannot be set. Both that path and the immediate Hide unfreeze the stored target, then switch the
 * object off for reuse.
 */
#include "characters/powerups/PowerupFreezeController.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "characters/powerups/PowerupAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace brickfall {

void PowerupFreezeController::Setup(CharacterController& target, float timeAlive) {
    gameObject().SetActive(true);
    // A thaw still pending from an earlier freeze that ended early must not cut this one short.
    CancelInvoke("AnimateHide");
    // A timeAlive of 0 becomes 0.1 seconds; 3 stays 3.
    Invoke("AnimateHide", std::max(timeAlive, kShortestTimeAlive));
    _animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    PowerupAnimator::Restart(_animator.Get());
    _target = Ref<CharacterController>(target);
}

CharacterController* PowerupFreezeController::target() const {
    return _target.Get();
}

void PowerupFreezeController::FixedUpdate() {
    if (const CharacterController* frozen = _target.Get()) {
        // The inverse cancels the parent's turn: a racer turned 90 degrees gives the ice minus 90.
        transform().SetLocalRotation(glm::inverse(frozen->transform().localRotation()));
    }
}

void PowerupFreezeController::AnimateHide() {
    // Hide leaves the scheduled call pending, so it can find the ice already off; the racer must
    // not be thawed again then.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (!PowerupAnimator::Trigger(_animator.Get(), kHideTrigger)) {
        HideAnimationTrigger();
    }
}

void PowerupFreezeController::HideAnimationTrigger() {
    if (CharacterController* frozen = _target.Get()) {
        frozen->UnFreeze(false);
    }
    gameObject().SetActive(false);
}

void PowerupFreezeController::Hide(bool finishLine) {
    if (CharacterController* frozen = _target.Get()) {
        frozen->UnFreeze(finishLine);
    }
    gameObject().SetActive(false);
}

const MethodTable& PowerupFreezeController::Methods() const {
    static const MethodTable table = MethodTable::Of<PowerupFreezeController>(
        Behaviour::Methods(),
        {{"AnimateHide", &PowerupFreezeController::AnimateHide},
         {"HideAnimationTrigger", &PowerupFreezeController::HideAnimationTrigger}});
    return table;
}

}  // namespace brickfall
