#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/RacerBody.h"
#include "characters/RacerFinish.h"
#include "characters/RacerHoles.h"
#include "characters/RacerKnockdown.h"
#include "characters/RacerPowerupHooks.h"
#include "characters/RacerRevival.h"
#include "characters/RagdollBlend.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/PowerupSettingsBase.h"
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
class RacerPowerups;
class ScreenShaker;
class TimeManager;

// The racing character on the root of every racer: the player's and each bot's. It has no
// update hooks of its own; the driving subclasses call the shared steps below. Its body's
// shape, its ragdoll's blend, what a death leaves for a revive, its knock-downs, holes, end
// of the race and powerup hooks are member objects.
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
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kPlayerTag = RacerRevival::kPlayerTag;

    using DeadHandler = RacerRevival::DeadHandler;

    // What the flow, the finish line, the camera and the HUD read.
    States state() const { return _state; }
    int racePosition() const { return _racePosition; }
    void SetRacePositionValue(int position) { _racePosition = position; }
    bool isFalling() const { return _isFalling; }
    bool haveObstacleInFront() const { return _haveObstacleInFront; }
    bool coroutineRunning() const { return _ragdoll.knockedDown(); }
    bool IsRolling() const { return _state == States::ROLLING; }
    bool IsInStart() const { return _state == States::START; }
    bool IsInEnd() const { return _state == States::END; }
    // Dead, with the crash menu's revive offered.
    bool waitingForRevive() const { return _revival.waitingForRevive(); }
    bool IsJumpingWithJetpack() const {
        return _powerupJetpackStates == PowerupJetpackStates::JUMPING;
    }
    bool IsOnRollingPowerupMode() const { return _rollingPowerupTimer > 0.0f; }
    // A bar that has ended counts as none, also before it is destroyed.
    bool IsOnHitBarPowerupMode() const { return static_cast<bool>(_powerupHitBar); }
    // The root's tilt about x, in degrees.
    float GetJumpAngle() const;
    // A safe upper bound of a knock-down's length.
    float GetTotalTimeInRagdollWhenHit() const {
        return _animToRagdollDuration + _ragdollToAnimDuration + _timeInRagdollBeforeRecovery;
    }
    Rigidbody* rigidBody() const { return _rigidBody.Get(); }
    CapsuleCollider* capsuleCollider() const { return _capsuleCollider.Get(); }
    ActiveRagdoll* puppet() const { return _ragdoll.puppet(); }
    // The on-fire level and the dust and fire effects beside this on the root; none on a
    // bare racer.
    OnFireMeter* onFireMeter() const;
    CharacterEffects* effects() const;
    // The racer's powerups beside this on the root; none on a bare racer, which then picks
    // nothing up and cannot be frozen.
    RacerPowerups* powerups() const;

    // Flow and finish line.
    virtual void Init(const glm::vec3& pos, TimeManager* timeManager);
    virtual void SetRacePosition(int pos, bool isPlayer);
    // A powerup the racer picked (a star's, the start booster's): its RacerPowerups runs it.
    virtual void OnPowerupPicked(PowerupType powerupType) {
        _powerupHooks.OnPowerupPicked(*this, powerupType);
    }
    void StartRace();
    void GoToPodium(const glm::vec3& pos) { _finish.GoToPodium(*this, pos); }
    void TeleportToFrontOfPodium(int positionOffset, const glm::vec3& podiumPos) {
        _finish.TeleportToFrontOfPodium(*this, positionOffset, podiumPos);
    }
    void SetRaceInfoProvider(Behaviour* raceInfoProvider);
    // A racer found past the finish line without its last jump ends there as after one.
    void EndRaceAtTheLine() {
        if (_state != States::END) {
            AfterLastJump();
        }
    }

    // Powerups. An opponent's FREEZE; the ice thaws the racer back to rolling unless it
    // reached the finish line; the hit bar's end; a star the racer runs into.
    void Freeze() { _powerupHooks.Freeze(*this); }
    void UnFreeze(bool finishLine) { _powerupHooks.UnFreeze(*this, finishLine); }
    void HitBarPowerupModeIsOver() { _powerupHooks.HitBarPowerupModeIsOver(*this); }
    void PlayStarCollectedAnimation(GameObject& star) {
        _powerupHooks.PlayStarCollectedAnimation(*this, star);
    }
    // Another racer's hit bar knocks this one down, unless it is invincible (the ROLL powerup,
    // a jetpack flight) or frozen (frozen racers ignore every hit).
    void OnHitBarTouched(const Collider& bar, bool invincible) {
        _powerupHooks.OnHitBarTouched(*this, bar, invincible);
    }

    // Slows the racer down and, unless it is invulnerable or it was the finish line, knocks
    // it down.
    void ApplyHit(bool onRollPowerupMode, bool finishLine) {
        _knockdown.ApplyHit(*this, onRollPowerupMode, finishLine);
    }

    // OnDead: raised when the player's character dies and a revive may be offered.
    int SubscribeOnDead(DeadHandler handler) {
        return _revival.SubscribeOnDead(std::move(handler));
    }
    void UnsubscribeOnDead(int subscription) { _revival.UnsubscribeOnDead(subscription); }
    // Undoes the pending death: back past the hole, or up from the knock-down.
    void Revive() { _holes.Revive(*this); }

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

    // Steps the driving subclasses share.
    void AwakeChar();
    // Resets the racer for a new level; overrides call this first.
    virtual void Setup();
    void UpdateCommon();
    void LateUpdateChar();
    void CheckPositionInStart();
    bool CheckIfFalling() const;
    void DoFall();
    void UpdateRoll(float speed);
    void ForceRotation(float angle);
    bool DoJump();
    // In the air; a leap that comes to rest on anything but the ground (a roof piece, a
    // ledge) counts as landed once the racer has stood still a while, as after a hole.
    void UpdateJump();
    void AfterLastJump() { _finish.AfterLastJump(*this); }
    void OnGroundHit(bool isPlayer);
    void StartRoll();
    void Stop();
    void SetRollCollider() { _body.SetRollShape(); }
    void SetJumpCollider() { _body.SetJumpShape(); }
    void GrowCollider();
    // Put back after a hole, the racer waits to land. Landing is the ground contact's to see,
    // but a racer that comes to rest on anything else (a knocked-over obstacle, a ledge) has
    // landed too: true when it is sent rolling here.
    bool UpdateAfterFallInHole();
    bool SettledInTheAir(const Rigidbody& body);
    void EnableAllRigidBodyConstraints() { _finish.EnableAllRigidBodyConstraints(*this); }
    void LateUpdateObstacleHit() { _knockdown.LateUpdateObstacleHit(*this); }
    // The roll speed of the current on-fire level.
    float CurrentRollSpeed() const;
    static BuildingController* GetBuildingController(GameObject& target);

    // Hits, ragdoll and recovery.
    void OnObstacleHit(GameObject& contact, bool onRollPowerupMode, bool finishLine) {
        _knockdown.OnObstacleHit(*this, contact, onRollPowerupMode, finishLine);
    }
    void CollisionStay(GameObject& contact) { _knockdown.CollisionStay(*this, contact); }
    void ResetRagdoll() { _knockdown.ResetRagdoll(*this); }
    void OnFallingInHole(Collider& hole) { _holes.OnFallingInHole(*this, hole); }
    // First in every physics step: a racer lost below the track is put back on it.
    void CatchBelowTrack() { _holes.CatchBelowTrack(*this); }
    // Through the finish line the race is over: there is no revive to offer, and a crash
    // menu opened then would stop time under the end of the race.
    bool IsReviveMode() const {
        return _racePosition == kNotFinished && RacerRevival::IsReviveMode(gameObject());
    }

    // Powerups. The ROLL powerup's timer ran out (its looks go; the timer is left alone);
    // a hole, a revive or the podium ends every powerup, a freeze included.
    void StopRollingPowerup() { _powerupHooks.StopRollingPowerup(*this); }
    void EndAllPowerups(bool finishLine) { _powerupHooks.EndAllPowerups(*this, finishLine); }
    // Back on the ground after a jetpack jump: the jetpack hides.
    void LandJetpack() { _powerupHooks.LandJetpack(*this); }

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
    BoundSettings<OtherSettingsBase> _otherSettings;
    BoundSettings<PowerupSettingsBase> _powerupSettings;
    Ref<HapticController> _hapticController;
    Ref<ScreenShaker> _screenShaker;
    Ref<TimeManager> _timeManager;
    Ref<CharacterRenderer> _characterRenderer;
    Ref<Behaviour> _raceInfoProvider;
    Ref<OnFireMeter> _onFireMeter;
    Ref<CharacterEffects> _effects;
    float _rollingPowerupTimer = 0.0f;
    float _timeAfterFallInHole = 0.0f;
    float _timeAtRestInTheAir = 0.0f;
    bool _lastJump = false;
    bool _haveObstacleInFront = false;
    Ref<Rigidbody> _rigidBody;
    glm::vec3 _lastFallingVelocity{0.0f};
    glm::vec3 _lastFrameVelocity{0.0f};
    std::uint32_t _fallingRaycastMask = 0;
    bool _isFalling = false;
    // The live hit bar while the HIT_BAR powerup runs.
    Ref<Behaviour> _powerupHitBar;
    Ref<RacerPowerups> _powerups;
    // The capsule's shapes and the body's freezes.
    RacerBody _body;
    // The ragdoll's weights through a knock-down (`_puppet`, `_coroutineRunning`).
    RagdollBlend _ragdoll;
    // The pending death (`lastHole`, `deadFromHole`) and OnDead.
    RacerRevival _revival;
    RacerKnockdown _knockdown;
    RacerHoles _holes;
    RacerFinish _finish;
    RacerPowerupHooks _powerupHooks;

private:
    // What a picked powerup does to the racer is the racer's powerups' to run; the member
    // objects above run their part of the racer on it.
    friend class RacerPowerups;
    friend class RacerKnockdown;
    friend class RacerHoles;
    friend class RacerFinish;
    friend class RacerPowerupHooks;

    Coroutine AttachToGround(float timeOutOffset);
    bool IsGrounded(const glm::vec3& origin) const;
};

}  // namespace brickfall
