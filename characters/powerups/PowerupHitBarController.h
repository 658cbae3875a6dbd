#pragma once

#include "data/settings/BoundSettings.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class CharacterController;
class Collider;

// The HIT_BAR: a bar that travels with its carrier and knocks down the other racers that touch
// its trigger (tagged "HitBar"). It hides while the carrier is in the air and comes back after
// the landing; after its time its "End" animation plays, whose last frame calls End.
class PowerupHitBarController : public Behaviour {
public:
    static constexpr const char* kEndTrigger = "End";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr const char* kAppearTrigger = "Appear";
    static constexpr float kAppearDelay = 0.5f;
    static constexpr const char* kTag = "HitBar";

    // The bar whose trigger this is, when it is one and its carrier is `racer`.
    static bool IsCarriedBy(const Collider& trigger, const CharacterController& racer);

    void Show(CharacterController& target);
    void AnimateEnd();
    void AnimateHide();
    void AnimateAppear();
    void Appear();
    // The carrier runs normally again and the bar goes; only the first call counts.
    void End();

    CharacterController* target() const;

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<PowerupHitBarController>& /*type*/) {}

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // Sets the trigger while the bar is shown; false when there is no animator to play it.
    bool Animate(const char* trigger);

    Ref<Animator> _animator;
    Ref<CharacterController> _target;
    BoundSettings<PowerupSettingsBase> _powerupSettings;
    bool _ended = false;
};

}  // namespace brickfall
