#pragma once

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The jetpack on a racer's back: shown while it is carried, boosting on the jetpack jump,
// hidden by its "Hide" animation after the landing (whose last frame calls Hide).
class PowerupJetpackController : public Behaviour {
public:
    static constexpr const char* kBoostTrigger = "Boost";
    static constexpr const char* kCooldownTrigger = "Cooldown";
    static constexpr const char* kHideTrigger = "Hide";

    void Show();
    void AnimateBoost();
    void AnimateCooldown();
    // Without an animator the jetpack is hidden at once.
    void AnimateHide();
    void Hide();

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<PowerupJetpackController>& /*type*/) {}

private:
    Ref<Animator> _animator;
};

}  // namespace brickfall
