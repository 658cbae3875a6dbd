#pragma once

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class CharacterController;

// The ice around a frozen racer: a child of the racer, shown for the freeze and kept upright
// while the racer turns. After its time it plays its "Hide" animation, whose last frame calls
// HideAnimationTrigger to thaw the racer.
class PowerupFreezeController : public Behaviour {
public:
    static constexpr const char* kHideTrigger = "Hide";
    // The shortest freeze.
    static constexpr float kShortestTimeAlive = 0.1f;

    void Setup(CharacterController& target, float timeAlive);
    void AnimateHide();
    // Thaws the racer without the animation: the racer's powerups end.
    void Hide(bool finishLine);
    void HideAnimationTrigger();

    CharacterController* target() const;

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<PowerupFreezeController>& /*type*/) {}

protected:
    void FixedUpdate() override;

private:
    // Kept after the thaw: a later end of the racer's powerups thaws it again.
    Ref<CharacterController> _target;
    Ref<Animator> _animator;
};

}  // namespace brickfall
