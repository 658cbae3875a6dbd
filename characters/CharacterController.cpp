#include "characters/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "framework/ServiceLocator.h"
#include "game/race/TimeManager.h"
#include "presentation/feedback/HapticController.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

constexpr float kAttachWait = 0.1f;
constexpr float kAttachRayLength = 100.0f;
constexpr float kAttachMinDistance = 0.1f;
constexpr float kAttachRestHeight = 0.2f;
constexpr float kFallRayLength = 20.0f;
constexpr float kFallGroundDistance = 2.0f;
constexpr float kStartFloor = -1.0f;
constexpr float kStartResetHeight = 1.5f;
constexpr float kPodiumLift = 0.7f;
constexpr float kFrontOfPodiumGap = 2.0f;
constexpr float kFrontOfPodiumDistance = 26.0f;
constexpr float kLastJumpFreezeDelay = 1.0f;
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// A tilt set to exactly an end of the jump range reads back a hair off it.
constexpr float kJumpAngleTolerance = 1e-3f;

glm::quat Tilt(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Signed angle from world up to `direction` about world x, positive towards +z.
float TiltOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.z, direction.y));
}

}  // namespace

// ---- creation and per-level reset

void CharacterController::AwakeChar() {
    _characterRenderer = Ref<CharacterRenderer>(GetComponentInChildren<CharacterRenderer>(true));
    _puppet = Ref<ActiveRagdoll>(GetComponentInChildren<ActiveRagdoll>(true));
    _onFireMeter = Ref<OnFireMeter>(GetComponent<OnFireMeter>());
    _effects = Ref<CharacterEffects>(GetComponent<CharacterEffects>());
    if (const auto* other = ServiceLocator::GetSystem<OtherSettingsSystem>(engine())) {
        _otherSettings = other->SettingsBase();
    }
    if (const auto* powerups = ServiceLocator::GetSystem<PowerupSettingsSystem>(engine())) {
        _powerupSettings = powerups->SettingsBase();
    }
    if (!_otherSettings) {
        Log::Error("CharacterController: no OtherSettingsBase; the character cannot move", this,
                   "characters");
    }
    _rigidBody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    _fallingRaycastMask = engine().layers().GetMask({kGroundLayer});
}

void CharacterController::Init(const glm::vec3& pos, TimeManager* timeManager) {
    _racePosition = kNotFinished;
    _state = States::START;
    _timeManager = Ref<TimeManager>(timeManager);
    transform().SetPositionAndRotation(pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Setup();
}

void CharacterController::Setup() {
    _haveObstacleInFront = false;
    _rollingPowerupTimer = 0.0f;
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->ResetOnFire();
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->SetRollPowerupStopFxActive(false);
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->OnFire(false);
        renderer->StopDance();
        renderer->ChangeAnimationSpeed(0, false);
        renderer->Resett();
    }
    ResetRagdoll();
    Stop();
    SetRollCollider();
    StartCoroutine(AttachToGround(1.0f), "AttachToGround");
}

Coroutine CharacterController::AttachToGround(float timeOutOffset) {
    co_await WaitForSeconds{kAttachWait};
    const double deadline = engine().time().time() + timeOutOffset;
    while (deadline > engine().time().time()) {
        const auto hit = PhysicsWorld::Of(engine()).Raycast(transform().position(), kDown,
                                                            kAttachRayLength, _fallingRaycastMask);
        if (hit && hit->distance > kAttachMinDistance) {
            transform().SetPosition(transform().position() +
                                    kDown * (hit->distance - kAttachRestHeight));
            co_return;
        }
        co_await WaitForEndOfFrame{};
    }
}

void CharacterController::StartRace() {
    _state = States::ROLLING;
    SetConstraints(kRollConstraints);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->OnRaceStart();
    }
    PlayRollFX();
}

void CharacterController::SetRaceInfoProvider(Behaviour* raceInfoProvider) {
    _raceInfoProvider = Ref<Behaviour>(raceInfoProvider);
}

void CharacterController::SetRacePosition(int pos, bool isPlayer) {
    _racePosition = pos;
    if (TimeManager* time = _timeManager.Get(); time && isPlayer) {
        time->StopSlowDown();
    }
}

void CharacterController::OnPowerupPicked(PowerupType /*powerupType*/) {}

// ---- per-frame steps

void CharacterController::UpdateCommon() {
    if (_rollingPowerupTimer > 0.0f && _state != States::END) {
        _rollingPowerupTimer -= engine().time().deltaTime();
        if (_rollingPowerupTimer < 0.0f) {
            StopRollingPowerup();
        }
    }
}

void CharacterController::LateUpdateChar() {
    if (_state == States::OBSTACLE_HIT) {
        LateUpdateObstacleHit();
    }
    if (const Rigidbody* body = _rigidBody.Get()) {
        _lastFrameVelocity = body->velocity();
    }
}

// ---- physics steps

void CharacterController::CheckPositionInStart() {
    const glm::vec3 position = transform().position();
    if (position.y < kStartFloor) {
        transform().SetPosition({position.x, kStartResetHeight, position.z});
    }
}

bool CharacterController::IsGrounded(const glm::vec3& origin) const {
    const auto hit =
        PhysicsWorld::Of(engine()).Raycast(origin, kDown, kFallRayLength, _fallingRaycastMask);
    return hit && hit->distance <= kFallGroundDistance;
}

bool CharacterController::CheckIfFalling() const {
    const glm::vec3 here = transform().position();
    return !IsGrounded(here) && !IsGrounded(here + glm::vec3(0.0f, 0.0f, 1.0f));
}

void CharacterController::DoFall() {
    _state = States::JUMPING;
    _isFalling = true;
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Fall();
    }
    StopRollFX();
}

float CharacterController::CurrentRollSpeed() const {
    const OnFireMeter* meter = _onFireMeter.Get();
    return meter ? meter->rollSpeed() : OtherSettingsBase::OnFireData{}.rollSpeed;
}

int CharacterController::onFireIndex() const {
    const OnFireMeter* meter = _onFireMeter.Get();
    return meter ? meter->onFireIndex() : 0;
}

void CharacterController::UpdateRoll(float speed) {
    if (Rigidbody* body = _rigidBody.Get()) {
        const float step = engine().time().fixedDeltaTime();
        body->SetVelocity({0.0f, body->velocity().y, speed * step});
    }
    UpdateRollFx();
}

void CharacterController::ForceRotation(float angle) {
    transform().SetRotation(Tilt(angle));
}

float CharacterController::GetJumpAngle() const {
    return TiltOf(transform().up());
}

bool CharacterController::DoJump() {
    const float angle = GetJumpAngle();
    const glm::ivec2 range = _otherSettings ? _otherSettings->minMaxRotationJump : glm::ivec2(0);
    if (!_otherSettings || angle < static_cast<float>(range.x) - kJumpAngleTolerance ||
        angle > static_cast<float>(range.y) + kJumpAngleTolerance) {
        return false;
    }
    _state = States::JUMPING;
    Stop();
    const glm::vec3 direction{0.0f, std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
    float magnitude = _otherSettings->jumpForce;
    if (_powerupJetpackStates == PowerupJetpackStates::CARRYING && _powerupSettings) {
        magnitude = _powerupSettings->powerupJetPackJumpForce;
        _powerupJetpackStates = PowerupJetpackStates::JUMPING;
    }
    if (Rigidbody* body = _rigidBody.Get()) {
        body->AddForce(direction * magnitude, ForceMode::VelocityChange);
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Jump(angle);
    }
    StopRollFX();
    PlayJumpFx();
    return true;
}

void CharacterController::UpdateJump() {
    Rigidbody* body = _rigidBody.Get();
    if (!body) {
        return;
    }
    if (!_isFalling && _otherSettings) {
        const float target = TiltOf(body->velocity());
        const float factor = engine().time().fixedDeltaTime() * _otherSettings->airSlerpSpeed;
        body->MoveRotation(glm::slerp(body->rotation(), Tilt(target), factor));
    }
    _lastFallingVelocity = body->velocity();
    GrowCollider();
}

void CharacterController::GrowCollider() {
    CapsuleCollider* capsule = _capsuleCollider.Get();
    if (_isFalling || _state != States::JUMPING || !capsule || !_otherSettings ||
        capsule->radius() == _otherSettings->jumpCapsuleRadius) {
        return;
    }
    const float radius = _otherSettings->jumpCapsuleRadius;
    const float halfSpan = _otherSettings->jumpCapsuleHeight * 0.5f - radius;
    const glm::vec3 top = transform().TransformPoint({0.0f, halfSpan, 0.0f});
    const glm::vec3 bottom = transform().TransformPoint({0.0f, -halfSpan, 0.0f});
    const float clearance = radius + _otherSettings->additionalCollisionHitDistance;
    if (!PhysicsWorld::Of(engine()).CheckCapsule(top, bottom, clearance,
                                                 static_cast<std::uint32_t>(_groundLayerMask))) {
        SetJumpCollider();
    }
}

void CharacterController::SetRollCollider() {
    CapsuleCollider* capsule = _capsuleCollider.Get();
    if (!capsule || !_otherSettings) {
        return;
    }
    capsule->SetHeight(_otherSettings->rollCapsuleHeight);
    capsule->SetRadius(_otherSettings->rollCapsuleRadius);
    capsule->SetCenter(_otherSettings->rollCapsuleOffset);
}

void CharacterController::SetJumpCollider() {
    CapsuleCollider* capsule = _capsuleCollider.Get();
    if (!capsule || !_otherSettings) {
        return;
    }
    capsule->SetHeight(_otherSettings->jumpCapsuleHeight);
    capsule->SetRadius(_otherSettings->jumpCapsuleRadius);
    capsule->SetCenter(_otherSettings->jumpCapsuleOffset);
    capsule->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CharacterController::OnGroundHit(bool isPlayer) {
    if (_state == States::JUMPING) {
        StartRoll();
        SetRollCollider();
        if (HapticController* haptics = _hapticController.Get(); haptics && isPlayer) {
            haptics->AddMediumImpact();
        }
        _lastFallingVelocity.z = std::max(_lastFallingVelocity.z, 0.0f);
        if (Rigidbody* body = _rigidBody.Get()) {
            const CapsuleCollider* capsule = _capsuleCollider.Get();
            const float radius = capsule ? capsule->radius() : 1.0f;
            body->SetAngularVelocity(
                {_lastFallingVelocity.z / (radius * glm::pi<float>() / 180.0f), 0.0f, 0.0f});
            body->SetVelocity(_lastFallingVelocity);
        }
        transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (CapsuleCollider* capsule = _capsuleCollider.Get()) {
            capsule->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    _isFalling = false;
}

void CharacterController::StartRoll() {
    _state = States::ROLLING;
    SetConstraints(kRollConstraints);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Roll(IsOnRollingPowerupMode(), IsOnHitBarPowerupMode());
    }
    PlayRollFX();
}

void CharacterController::Stop() {
    if (Rigidbody* body = _rigidBody.Get()) {
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetVelocity(glm::vec3(0.0f));
    }
    StopRollFX();
}

// ---- end of the race

void CharacterController::AfterLastJump() {
    StartCoroutine(GoToRagdoll(false), "GoToRagdoll");
    Invoke("EnableAllRigidBodyConstraints", kLastJumpFreezeDelay);
    StopAllFx();
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
    }
    _state = States::END;
}

void CharacterController::EnableAllRigidBodyConstraints() {
    if (_state == States::END) {
        SetConstraints(FreezeAll);
    }
}

void CharacterController::SetConstraints(RigidbodyConstraints constraints) {
    if (Rigidbody* body = _rigidBody.Get()) {
        body->SetConstraints(constraints);
    }
}

void CharacterController::GoToPodium(const glm::vec3& pos) {
    _state = States::END;
    StopAllFx();
    ResetRagdoll();
    SetConstraints(FreezeAll);
    Stop();
    EndAllPowerups(true);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
        renderer->OnPodiumReached(_racePosition);
        renderer->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    transform().SetPosition(pos + glm::vec3(0.0f, kPodiumLift, 0.0f));
    transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void CharacterController::TeleportToFrontOfPodium(int positionOffset, const glm::vec3& podiumPos) {
    const float jitter = engine().random().Range(-1.0f, 1.0f);
    transform().SetPosition({podiumPos.x + jitter, podiumPos.y,
                             podiumPos.z - (kFrontOfPodiumGap * static_cast<float>(positionOffset) +
                                            kFrontOfPodiumDistance)});
    _racePosition = kInFrontOfPodium;
    StartRoll();
    StopRollFX();
}

BuildingController* CharacterController::GetBuildingController(GameObject& target) {
    return BuildingController::FindFromStruck(target);
}

// ---- hits, ragdoll and recovery

void CharacterController::OnObstacleHit(GameObject& contact, bool onRollPowerupMode,
                                        bool finishLine) {
    if (_state == States::FREEZED) {
        return;
    }
    BuildingController* building = GetBuildingController(contact);
    if (!building || building->isTouched()) {
        return;
    }
    ApplyHit(onRollPowerupMode, finishLine);
    _haveObstacleInFront = false;
    HitBuilding(*building, onRollPowerupMode);
}

void CharacterController::ApplyHit(bool onRollPowerupMode, bool finishLine) {
    if (_state != States::END) {
        if (Rigidbody* body = _rigidBody.Get()) {
            const float reduction = onRollPowerupMode || !_otherSettings
                                        ? 1.0f
                                        : _otherSettings->velocityReductionOnHit;
            body->SetVelocity(_lastFrameVelocity * reduction);
        }
        if (!_coroutineRunning) {
            if (!onRollPowerupMode && !finishLine) {
                SetConstraints(kRollConstraints);
                _state = States::OBSTACLE_HIT;
                SetRollCollider();
                const bool waitForRevive = IsReviveMode();
                StartCoroutine(GoToRagdoll(!waitForRevive), "GoToRagdoll");
                if (waitForRevive) {
                    deadFromHole = false;
                    RaiseOnDead();
                }
            }
            StopRollFX();
        }
    }
    if (const int level = onFireIndex(); finishLine && level > 0) {
        ToggleOnFireFX(level - 1, false);
    }
}

void CharacterController::HitBuilding(BuildingController& bc, bool onRollPowerupMode) {
    if (onRollPowerupMode) {
        bc.GoingToBeHitByOnFire();
    }
    bc.TouchBy(gameObject());
}

void CharacterController::CollisionStay(GameObject& contact) {
    if (!contact.CompareTag(kObstacleTag)) {
        return;
    }
    if (BuildingController* building = GetBuildingController(contact);
        building && !building->isTouched()) {
        HitBuilding(*building, false);
    }
}

void CharacterController::ApplyRagdollWeights(float weight) {
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMuscleWeight(weight);
        ragdoll->SetPinWeight(weight);
    }
}

Coroutine CharacterController::GoToRagdoll(bool goBackToAnim) {
    const double start = engine().time().time();
    float elapsed = 0.0f;
    _coroutineRunning = true;
    SetRollCollider();
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Knockdown();
    }
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMode(ActiveRagdoll::Mode::Active);
        ragdoll->SetAngularLimits(true);
        ragdoll->SetInternalCollisions(true);
    }
    while (elapsed < _animToRagdollDuration) {
        if (CheckAndManageFreezeDuringRagdollCoroutine()) {
            co_return;
        }
        elapsed = static_cast<float>(engine().time().time() - start);
        ApplyRagdollWeights(1.0f - _animToRagdollCurve.Evaluate(elapsed / _animToRagdollDuration));
        co_await WaitForEndOfFrame{};
    }
    ApplyRagdollWeights(0.0f);
    if (!goBackToAnim) {
        co_await WaitForEndOfFrame{};
        co_return;
    }
    while (elapsed < _timeInRagdollBeforeRecovery) {
        if (CheckAndManageFreezeDuringRagdollCoroutine()) {
            co_return;
        }
        elapsed = static_cast<float>(engine().time().time() - start);
        co_await WaitForEndOfFrame{};
    }
    SetConstraints(kTumbleConstraints);
    StartCoroutine(GoToAnim(), "GoToAnim");
    co_await WaitForEndOfFrame{};
}

Coroutine CharacterController::GoToAnim() {
    const double start = engine().time().time();
    float elapsed = 0.0f;
    const glm::quat startRotation = transform().rotation();
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Recover();
    }
    while (elapsed < _ragdollToAnimDuration) {
        if (CheckAndManageFreezeDuringRagdollCoroutine()) {
            co_return;
        }
        elapsed = static_cast<float>(engine().time().time() - start);
        const float weight = _ragdollToAnimCurve.Evaluate(elapsed / _ragdollToAnimDuration);
        ActiveRagdoll* ragdoll = _puppet.Get();
        if (ragdoll && weight > 0.5f) {
            ragdoll->SetAngularLimits(false);
            ragdoll->SetInternalCollisions(false);
        }
        ApplyRagdollWeights(weight);
        const glm::quat rotation =
            glm::normalize(glm::mix(startRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), weight));
        if (Rigidbody* body = _rigidBody.Get()) {
            body->MoveRotation(rotation);
        }
        co_await WaitForEndOfFrame{};
    }
    ApplyRagdollWeights(1.0f);
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMode(ActiveRagdoll::Mode::Kinematic);
    }
    Stop();
    StartRoll();
    _coroutineRunning = false;
    co_await WaitForEndOfFrame{};
}

bool CharacterController::CheckAndManageFreezeDuringRagdollCoroutine() {
    if (_state != States::FREEZED) {
        return false;
    }
    ApplyRagdollWeights(1.0f);
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMode(ActiveRagdoll::Mode::Kinematic);
    }
    _coroutineRunning = false;
    return true;
}

void CharacterController::ResetRagdoll() {
    StopAllCoroutines();
    SetConstraints(kRollConstraints);
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetAngularLimits(false);
        ragdoll->SetInternalCollisions(false);
        ragdoll->SetPinWeight(1.0f);
        ragdoll->SetMuscleWeight(1.0f);
        ragdoll->SetMode(ActiveRagdoll::Mode::Kinematic);
    }
    _coroutineRunning = false;
}

void CharacterController::LateUpdateObstacleHit() {
    Rigidbody* hips = _hips.Get();
    const Rigidbody* body = _rigidBody.Get();
    if (hips && body) {
        const glm::vec3 at = hips->position();
        hips->MovePosition({at.x, at.y, body->position().z});
    }
}

bool CharacterController::IsReviveMode() const {
    if (!gameObject().CompareTag(kPlayerTag)) {
        return false;
    }
    const auto* players = ServiceLocator::GetSystem<PlayerDataSystem>(engine());
    return players && players->PlayerDataBase().Level > kLastLevelWithoutRevive;
}

void CharacterController::OnFallingInHole(Collider& hole) {
    if (IsReviveMode()) {
        deadFromHole = true;
        lastHole = Ref<Collider>(hole);
        RaiseOnDead();
        return;
    }
    ReviveFromHole(hole);
}

void CharacterController::ReviveFromHole(Collider& hole) {
    Stop();
    EndAllPowerups(false);
    const glm::vec3 holePosition = hole.transform().position();
    const glm::vec3 offset = IsReviveMode()   ? kRevivedHoleOffset
                             : _otherSettings ? _otherSettings->spawnDistanceFromHoles
                                              : glm::vec3(0.0f);
    const glm::vec3 target = holePosition + offset;
    transform().SetPositionAndRotation({transform().position().x, target.y, target.z},
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetRollCollider();
    if (_state == States::FREEZED) {
        return;
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Roll(IsOnRollingPowerupMode(), IsOnHitBarPowerupMode());
    }
    if (!IsOnRollingPowerupMode()) {
        DecreaseOnFire();
    }
    _state = States::AFTER_FALL_IN_HOLE;
}

void CharacterController::Revive() {
    if (deadFromHole) {
        if (Collider* hole = lastHole.Get()) {
            ReviveFromHole(*hole);
        }
        return;
    }
    StartCoroutine(GoToAnim(), "GoToAnim");
}

int CharacterController::SubscribeOnDead(DeadHandler handler) {
    _onDead.push_back({_nextDeadSubscription, std::move(handler)});
    return _nextDeadSubscription++;
}

void CharacterController::UnsubscribeOnDead(int subscription) {
    std::erase_if(_onDead, [subscription](const DeadSubscription& entry) {
        return entry.id == subscription;
    });
}

void CharacterController::RaiseOnDead() {
    // A handler may unsubscribe while we walk the list.
    const std::vector<DeadSubscription> handlers = _onDead;
    for (const DeadSubscription& entry : handlers) {
        entry.handler();
    }
}

// ---- on-fire level and effects

void CharacterController::IncreaseOnFire() {
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->IncreaseOnFire();
    }
}

void CharacterController::DecreaseOnFire() {
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->DecreaseOnFire();
    }
}

void CharacterController::ToggleOnFireFX(int index, bool active) {
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->ToggleOnFireFX(index, active);
    }
}

void CharacterController::PlayJumpFx() {
    if (CharacterEffects* effects = _effects.Get()) {
        effects->PlayJumpFx();
    }
}

void CharacterController::PlayRollFX() {
    if (CharacterEffects* effects = _effects.Get()) {
        effects->PlayRollFX(_racePosition);
    }
}

void CharacterController::StopRollFX() {
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopRollFX();
    }
}

void CharacterController::UpdateRollFx() {
    if (CharacterEffects* effects = _effects.Get()) {
        effects->UpdateRollFx();
    }
}

void CharacterController::StopAllFx() {
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopAllFx();
    }
}

// ---- powerups

void CharacterController::StopRollingPowerup() {}

void CharacterController::EndAllPowerups(bool /*finishLine*/) {}

bool CharacterController::IsOnHitBarPowerupMode() const {
    return static_cast<bool>(_powerupHitBar);
}

const MethodTable& CharacterController::Methods() const {
    static const MethodTable table = MethodTable::Of<CharacterController>(
        Behaviour::Methods(),
        {{"EnableAllRigidBodyConstraints", &CharacterController::EnableAllRigidBodyConstraints},
         {"DecreaseOnFire", &CharacterController::DecreaseOnFire}});
    return table;
}

}  // namespace brickfall
