#pragma once

#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Rigidbody;

// On the character's visual model: turns the racer's state changes into parameters of the
// model's animator (run and jump styles, knock-down, fall, freeze, podium dance, speeds).
class CharacterRenderer : public Behaviour {
public:
    static constexpr const char* ROLL_ANIM_EVENT = "rolling";
    static constexpr const char* KNOCKDOWN_ANIM_EVENT = "knockdown";
    static constexpr const char* VERTICAL_SPEED = "verticalSpeed";
    static constexpr const char* JUMP_ANGLE = "jumpAngle";
    static constexpr const char* FALL_EVENT = "fall";
    static constexpr const char* ONFIRE_INDEX = "onFire";
    static constexpr const char* FREEZED_ANIM_EVENT = "freezed";
    static constexpr const char* RESET_EVENT = "reset";
    static constexpr const char* RESET_INDEX = RESET_EVENT;
    static constexpr const char* PODIUM_POSIITON_INDEX = "position";
    static constexpr const char* RACE_START_EVENT = "raceStart";
    static constexpr const char* STOP_DANCE_EVENT = "stopDance";
    static constexpr const char* RUN_ANIMATION_INDEX = "runAnimationIndex";
    static constexpr const char* JUMP_ANIMATION_INDEX = "jumpAnimationIndex";
    static constexpr const char* RUN_SPEED_ANIMATION_MULTIPLIER = "runSpeedAnim";

    // Run styles: 0 the roll powerup's, 1 to 5 the racer's own, 6 with the hit bar.
    static constexpr float kRollPowerupRunStyle = 0.0f;
    static constexpr int kFirstOwnRunStyle = 1;
    static constexpr int kLastOwnRunStyle = 5;
    static constexpr float kHitBarRunStyle = 6.0f;
    static constexpr int kJumpStyles = 5;

    void Roll(bool onRollingPowerup, bool onHitBarPowerup);
    void Jump(float angle);
    void Fall();
    void Knockdown();
    void Recover();
    void OnFire(bool status);
    void OnPodiumReached(int pos);
    void OnRaceStart();
    void StopDance();
    void ChangeAnimationSpeed(int factorIndex, bool onRollingPowerup);
    void Resett();
    void Freeze();
    void Unfreeze();

    float runAnimationIndex() const { return _runAnimationIndex; }
    float lastJumpIndex() const { return _lastJumpIndex; }

    static void Describe(TypeBuilder<CharacterRenderer>& /*type*/) {}

protected:
    void Awake() override;
    void Update() override;

private:
    // Every operation goes through here, so a model without an animator does nothing.
    Animator* animator() const { return _animator.Get(); }

    Ref<Animator> _animator;
    Ref<Rigidbody> _rigidbody;
    BoundSettings<OtherSettingsBase> _otherSettings;
    BoundSettings<PowerupSettingsBase> _powerupSettings;
    float _runAnimationIndex = static_cast<float>(kFirstOwnRunStyle);
    float _lastJumpIndex = -1.0f;
};

}  // namespace brickfall
