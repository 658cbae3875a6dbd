#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/settings/PowerupType.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace brickfall {

class BuildingController;
class CharacterEffects;
class CharacterRenderer;
class Collider;
class GameObject;
class HapticController;
class OnFireMeter;
class OtherSettingsBase;
class PowerupSettingsBase;
class ScreenShaker;
class TimeManager;

// The racing character on the root of every racer: the player's and each bot's. It has no
// update hooks of its own; the driving subclasses call the shared steps below.
class CharacterController : public Behaviour {
public:
    enum class States {
        START = 0,
        ROLLING = 1,
        JUMPING = 2,
        OBSTACLE_HIT = 3,
        TUTORIAL_GAME_FREEZE = 4,
        AFTER_FALL_IN_HOLE = 5,
        FREEZED = 6,
        END = 7,
    };

    enum class PowerupJetpackStates { NONE = 0, CARRYING = 1, JUMPING = 2 };

    // Not finished; the finish line sets 1, 2, 3 ...; 99 = placed in front of the podium.
    static constexpr int kNotFinished = 100;
    static constexpr int kInFrontOfPodium = 99;
    static constexpr const char* kGroundLayer = "Ground";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kObstacleTag = "Obstacle";
    // The player is put back this far above and beyond a hole after a revive.
    static constexpr glm::vec3 kRevivedHoleOffset{0.0f, 5.0f, 2.5f};
    // Revive offers start after this many levels.
    static constexpr int kLastLevelWithoutRevive = 3;

    static constexpr RigidbodyConstraints kRollConstraints = static_cast<RigidbodyConstraints>(
        std::uint32_t{FreezePositionX} | std::uint32_t{FreezeRotation});
    // Like rolling, but free to turn about x.
    static constexpr RigidbodyConstraints kTumbleConstraints = static_cast<RigidbodyConstraints>(
        std::uint32_t{FreezePositionX} | std::uint32_t{FreezeRotationY} |
        std::uint32_t{FreezeRotationZ});

    States state() const { return _state; }
    int racePosition() const { return _racePosition; }
    void SetRacePositionValue(int position) { _racePosition = position; }
    bool isFalling() const { return _isFalling; }
    bool haveObstacleInFront() const { return _haveObstacleInFront; }
    void SetHaveObstacleInFront(bool value) { _haveObstacleInFront = value; }
    bool lastJump() const { return _lastJump; }
    void SetLastJump(bool value) { _lastJump = value; }
    int onFireIndex() const;
    bool coroutineRunning() const { return _coroutineRunning; }
    Rigidbody* rigidBody() const { return _rigidBody.Get(); }
    CapsuleCollider* capsuleCollider() const { return _capsuleCollider.Get(); }
    ActiveRagdoll* puppet() const { return _puppet.Get(); }
    const OtherSettingsBase* otherSettings() const { return _otherSettings; }
    const PowerupSettingsBase* powerupSettings() const { return _powerupSettings; }

    // Flow, finish line and camera.
    virtual void Setup();
    virtual void Init(const glm::vec3& pos, TimeManager* timeManager);
    virtual void SetRacePosition(int pos, bool isPlayer);
    // Filled by the powerups.
    virtual void OnPowerupPicked(PowerupType powerupType);
    void StartRace();
    void GoToPodium(const glm::vec3& pos);
    void TeleportToFrontOfPodium(int positionOffset, const glm::vec3& podiumPos);
    void SetRaceInfoProvider(Behaviour* raceInfoProvider);
    bool IsRolling() const { return _state == States::ROLLING; }
    bool IsInStart() const { return _state == States::START; }
    bool IsInEnd() const { return _state == States::END; }
    bool IsJumpingWithJetpack() const {
        return _powerupJetpackStates == PowerupJetpackStates::JUMPING;
    }

    // What Revive() has to undo: a fall into this hole, or else a knock-down.
    Ref<Collider> lastHole;
    bool deadFromHole = false;

    // OnDead: raised when the player's character dies and a revive may be offered.
    using DeadHandler = std::function<void()>;
    int SubscribeOnDead(DeadHandler handler);
    void UnsubscribeOnDead(int subscription);
    void Revive();

    // Shared steps for the driving subclasses.
    void AwakeChar();
    void UpdateCommon();
    void LateUpdateChar();
    void CheckPositionInStart();
    bool CheckIfFalling() const;
    void DoFall();
    void UpdateRoll(float speed);
    void ForceRotation(float angle);
    float GetJumpAngle() const;
    bool DoJump();
    void UpdateJump();
    void AfterLastJump();
    void OnGroundHit(bool isPlayer);
    void StartRoll();
    void Stop();
    void SetRollCollider();
    void SetJumpCollider();
    void GrowCollider();
    void EnableAllRigidBodyConstraints();
    bool IsOnRollingPowerupMode() const { return _rollingPowerupTimer > 0.0f; }
    bool IsOnHitBarPowerupMode() const;
    float GetTotalTimeInRagdollWhenHit() const {
        return _animToRagdollDuration + _ragdollToAnimDuration + _timeInRagdollBeforeRecovery;
    }
    static BuildingController* GetBuildingController(GameObject& target);
    // The roll speed of the current on-fire level.
    float CurrentRollSpeed() const;

    // Hits, ragdoll and recovery.
    void OnObstacleHit(GameObject& contact, bool onRollPowerupMode, bool finishLine);
    void ApplyHit(bool onRollPowerupMode, bool finishLine);
    void HitBuilding(BuildingController& bc, bool onRollPowerupMode);
    void CollisionStay(GameObject& contact);
    Coroutine GoToRagdoll(bool goBackToAnim);
    Coroutine GoToAnim();
    bool CheckAndManageFreezeDuringRagdollCoroutine();
    void ResetRagdoll();
    void LateUpdateObstacleHit();
    void OnFallingInHole(Collider& hole);
    void ReviveFromHole(Collider& hole);
    // From level 4 the player's knock-downs and holes wait for a revive.
    bool IsReviveMode() const;

    // On-fire level and effects, kept by the OnFireMeter and CharacterEffects beside this.
    void IncreaseOnFire();
    void DecreaseOnFire();
    void ToggleOnFireFX(int index, bool active);
    void PlayJumpFx();
    void PlayRollFX();
    void StopRollFX();
    void UpdateRollFx();
    void StopAllFx();

    // Powerups: the powerup objects fill these in.
    void StopRollingPowerup();
    void EndAllPowerups(bool finishLine);

    const MethodTable& Methods() const override;

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("_animToRagdollCurve", &CharacterController::_animToRagdollCurve)
            .Field("_animToRagdollDuration", &CharacterController::_animToRagdollDuration)
            .Field("_ragdollToAnimCurve", &CharacterController::_ragdollToAnimCurve)
            .Field("_ragdollToAnimDuration", &CharacterController::_ragdollToAnimDuration)
            .Field("_timeInRagdollBeforeRecovery",
                   &CharacterController::_timeInRagdollBeforeRecovery)
            .Field("_hips", &CharacterController::_hips)
            .Field("_groundLayerMask", &CharacterController::_groundLayerMask)
            .Field("_capsuleCollider", &CharacterController::_capsuleCollider)
            .Field("_visualRoot", &CharacterController::_visualRoot);
    }

protected:
    void Awake() override { AwakeChar(); }

    void RaiseOnDead();

    AnimationCurve _animToRagdollCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _animToRagdollDuration = 1.0f;
    AnimationCurve _ragdollToAnimCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _ragdollToAnimDuration = 1.0f;
    float _timeInRagdollBeforeRecovery = 2.0f;
    Ref<Rigidbody> _hips;
    // Bit per layer, as the physics queries take it.
    int _groundLayerMask = 0;
    Ref<CapsuleCollider> _capsuleCollider;
    Ref<GameObject> _visualRoot;

    int _racePosition = kNotFinished;
    States _state = States::START;
    PowerupJetpackStates _powerupJetpackStates = PowerupJetpackStates::NONE;
    const OtherSettingsBase* _otherSettings = nullptr;
    const PowerupSettingsBase* _powerupSettings = nullptr;
    Ref<HapticController> _hapticController;
    Ref<ScreenShaker> _screenShaker;
    Ref<TimeManager> _timeManager;
    Ref<CharacterRenderer> _characterRenderer;
    Ref<Behaviour> _raceInfoProvider;
    Ref<OnFireMeter> _onFireMeter;
    Ref<CharacterEffects> _effects;
    float _rollingPowerupTimer = 0.0f;
    bool _lastJump = false;
    bool _haveObstacleInFront = false;
    Ref<ActiveRagdoll> _puppet;
    Ref<Rigidbody> _rigidBody;
    glm::vec3 _lastFallingVelocity{0.0f};
    bool _coroutineRunning = false;
    glm::vec3 _lastFrameVelocity{0.0f};
    std::uint32_t _fallingRaycastMask = 0;
    bool _isFalling = false;
    // The live hit bar while the HIT_BAR powerup runs; the powerups set it.
    Ref<Behaviour> _powerupHitBar;

private:
    struct DeadSubscription {
        int id;
        DeadHandler handler;
    };

    Coroutine AttachToGround(float timeOutOffset);
    bool IsGrounded(const glm::vec3& origin) const;
    void ApplyRagdollWeights(float weight);
    void SetConstraints(RigidbodyConstraints constraints);

    std::vector<DeadSubscription> _onDead;
    int _nextDeadSubscription = 1;
};

}  // namespace brickfall
