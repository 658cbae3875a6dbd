#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The jetpack on a racer's back: shown while it is carried, boosting on the jetpack jump,
// hidden by its "Hide" animation after the landing (whose last frame calls Hide). The racer's
// root tilts along its jump while its model stays upright, so the jetpack turns back upright
// each frame and stays on the model's back.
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

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Animator> _animator;
    // Where it sits on an upright racer.
    glm::vec3 _restPosition{0.0f};
};

}  // namespace brickfall
