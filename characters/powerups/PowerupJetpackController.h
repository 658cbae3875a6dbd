#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The jetpack on a racer's back: shown while it is carried, boosting on the jetpack jump,
// hidden by its "Hide" animation after the landing (whose last frame calls Hide). The visible
// body is the ragdoll's limbs, which follow the animated bones a physics step behind the
// racer's root, most of all at a jetpack launch; so the jetpack is strapped to the body part
// it is worn on (`_wornOn`, at `_wornOffset` in that part's frame) and placed there each
// frame. A racer without a body turns it back upright each frame instead, as its root tilts
// along a jump.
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

    static void Describe(TypeBuilder<PowerupJetpackController>& type) {
        type.Field("_wornOn", &PowerupJetpackController::_wornOn)
            .Field("_wornOffset", &PowerupJetpackController::_wornOffset);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void StrapTo(const Transform& part);
    void KeepUpright(const Transform& carrier);

    Ref<Animator> _animator;
    Ref<GameObject> _wornOn;
    glm::vec3 _wornOffset{0.0f};
    // Where it sits on an upright racer.
    glm::vec3 _restPosition{0.0f};
};

}  // namespace brickfall
