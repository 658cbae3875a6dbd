#include "characters/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "characters/powerups/PowerupStarController.h"
#include "characters/powerups/RacerPowerups.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "data/sound/SoundSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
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
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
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
    _ragdoll.Bind(GetComponentInChildren<ActiveRagdoll>(true));
    _onFireMeter = Ref<OnFireMeter>(GetComponent<OnFireMeter>());
    _effects = Ref<CharacterEffects>(GetComponent<CharacterEffects>());
    _powerups = Ref<RacerPowerups>(GetComponent<RacerPowerups>());
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
    _powerupSettings = SettingsOf<PowerupSettingsSystem>(engine());
    if (!_otherSettings.loaded()) {
        Log::Error("CharacterController: no OtherSettingsBase; the character cannot move", this,
                   "characters");
    }
    _rigidBody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    _body.Bind(_capsuleCollider.Get(), _rigidBody.Get(), _otherSettings);
    _fallingRaycastMask = engine().layers().GetMask({kGroundLayer});
}

OnFireMeter* CharacterController::onFireMeter() const {
    return _onFireMeter.Get();
}

CharacterEffects* CharacterController::effects() const {
    return _effects.Get();
}

RacerPowerups* CharacterController::powerups() const {
    return _powerups.Get();
}

void CharacterController::Init(const glm::vec3& pos, TimeManager* timeManager) {
    _racePosition = kNotFinished;
    _state = States::START;
    _timeManager = Ref<TimeManager>(timeManager);
    transform().SetPositionAndRotation(pos, kUpright);
    Setup();
}

void CharacterController::Setup() {
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->ResetForNewLevel(*this);
    }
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
    _body.Constrain(RacerBody::kRollConstraints);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->OnRaceStart();
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->PlayRollFX(_racePosition);
    }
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

void CharacterController::OnPowerupPicked(PowerupType powerupType) {
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->Grant(*this, powerupType);
    }
}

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
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopRollFX();
    }
}

float CharacterController::CurrentRollSpeed() const {
    const OnFireMeter* meter = _onFireMeter.Get();
    return meter ? meter->rollSpeed() : OtherSettingsBase::OnFireData{}.rollSpeed;
}

void CharacterController::UpdateRoll(float speed) {
    if (Rigidbody* body = _rigidBody.Get()) {
        const float step = engine().time().fixedDeltaTime();
        body->SetVelocity({0.0f, body->velocity().y, speed * step});
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->UpdateRollFx();
    }
}

void CharacterController::ForceRotation(float angle) {
    transform().SetRotation(Tilt(angle));
}

float CharacterController::GetJumpAngle() const {
    return TiltOf(transform().up());
}

bool CharacterController::DoJump() {
    const float angle = GetJumpAngle();
    const glm::ivec2 range = _otherSettings->minMaxRotationJump;
    // A racer without its tuning, which it reported at creation, never leaves the ground.
    if (!_otherSettings.loaded() || angle < static_cast<float>(range.x) - kJumpAngleTolerance ||
        angle > static_cast<float>(range.y) + kJumpAngleTolerance) {
        return false;
    }
    _state = States::JUMPING;
    Stop();
    const glm::vec3 direction{0.0f, std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
    float magnitude = _otherSettings->jumpForce;
    if (_powerupJetpackStates == PowerupJetpackStates::CARRYING) {
        magnitude = _powerupSettings->powerupJetPackJumpForce;
        _powerupJetpackStates = PowerupJetpackStates::JUMPING;
    }
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->OnJump(*this);
    }
    if (Rigidbody* body = _rigidBody.Get()) {
        body->AddForce(direction * magnitude, ForceMode::VelocityChange);
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Jump(angle);
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->PlayJumpFx();
    }
    SoundSystem::PlayCue(engine(), "leap", transform().position());
    return true;
}

void CharacterController::UpdateJump() {
    Rigidbody* body = _rigidBody.Get();
    if (!body) {
        return;
    }
    if (!_isFalling) {
        const float target = TiltOf(body->velocity());
        const float factor = engine().time().fixedDeltaTime() * _otherSettings->airSlerpSpeed;
        body->MoveRotation(glm::slerp(body->rotation(), Tilt(target), factor));
    }
    _lastFallingVelocity = body->velocity();
    GrowCollider();
}

// A fall off an edge keeps the roll shape: only a leap takes the jump shape.
void CharacterController::GrowCollider() {
    if (!_isFalling && _state == States::JUMPING) {
        _body.GrowIntoJumpShape(transform(), static_cast<std::uint32_t>(_groundLayerMask));
    }
}

void CharacterController::OnGroundHit(bool isPlayer) {
    if (_state == States::JUMPING) {
        if (RacerPowerups* kit = _powerups.Get()) {
            kit->OnLanding(*this);
        }
        StartRoll();
        SetRollCollider();
        if (HapticController* haptics = _hapticController.Get(); haptics && isPlayer) {
            haptics->AddMediumImpact();
        }
        _lastFallingVelocity.z = std::max(_lastFallingVelocity.z, 0.0f);
        if (Rigidbody* body = _rigidBody.Get()) {
            body->SetAngularVelocity(
                {_lastFallingVelocity.z / (_body.radius() * glm::pi<float>() / 180.0f), 0.0f,
                 0.0f});
            body->SetVelocity(_lastFallingVelocity);
        }
        transform().SetLocalRotation(kUpright);
        _body.UprightCapsule();
    }
    _isFalling = false;
}

void CharacterController::StartRoll() {
    _state = States::ROLLING;
    _body.Constrain(RacerBody::kRollConstraints);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Roll(IsOnRollingPowerupMode(), IsOnHitBarPowerupMode());
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->PlayRollFX(_racePosition);
    }
}

void CharacterController::Stop() {
    if (Rigidbody* body = _rigidBody.Get()) {
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetVelocity(glm::vec3(0.0f));
    }
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopRollFX();
    }
}

// ---- end of the race

void CharacterController::AfterLastJump() {
    StartCoroutine(GoToRagdoll(false), "GoToRagdoll");
    Invoke("EnableAllRigidBodyConstraints", kLastJumpFreezeDelay);
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopAllFx();
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
    }
    _state = States::END;
}

void CharacterController::EnableAllRigidBodyConstraints() {
    if (_state == States::END) {
        _body.Constrain(FreezeAll);
    }
}

void CharacterController::GoToPodium(const glm::vec3& pos) {
    _state = States::END;
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopAllFx();
    }
    ResetRagdoll();
    _body.Constrain(FreezeAll);
    Stop();
    EndAllPowerups(true);
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->ChangeAnimationSpeed(0, false);
        renderer->OnPodiumReached(_racePosition);
        renderer->transform().SetLocalRotation(kUpright);
    }
    transform().SetPosition(pos + glm::vec3(0.0f, kPodiumLift, 0.0f));
    transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
}

void CharacterController::TeleportToFrontOfPodium(int positionOffset, const glm::vec3& podiumPos) {
    const float jitter = engine().random().Range(-1.0f, 1.0f);
    transform().SetPosition({podiumPos.x + jitter, podiumPos.y,
                             podiumPos.z - (kFrontOfPodiumGap * static_cast<float>(positionOffset) +
                                            kFrontOfPodiumDistance)});
    _racePosition = kInFrontOfPodium;
    StartRoll();
    if (CharacterEffects* effects = _effects.Get()) {
        effects->StopRollFX();
    }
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
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->StopHitBar(*this);
    }
    ApplyHit(onRollPowerupMode, finishLine);
    _haveObstacleInFront = false;
    HitBuilding(*building, onRollPowerupMode);
}

void CharacterController::ApplyHit(bool onRollPowerupMode, bool finishLine) {
    if (_state != States::END) {
        if (Rigidbody* body = _rigidBody.Get()) {
            const float reduction =
                onRollPowerupMode ? 1.0f : _otherSettings->velocityReductionOnHit;
            body->SetVelocity(_lastFrameVelocity * reduction);
        }
        if (!_ragdoll.knockedDown()) {
            if (!onRollPowerupMode && !finishLine) {
                _body.Constrain(RacerBody::kRollConstraints);
                _state = States::OBSTACLE_HIT;
                SetRollCollider();
                const bool waitForRevive = IsReviveMode();
                StartCoroutine(GoToRagdoll(!waitForRevive), "GoToRagdoll");
                if (waitForRevive) {
                    _revival.DiedKnockedDown();
                }
            }
            if (CharacterEffects* effects = _effects.Get()) {
                effects->StopRollFX();
            }
        }
    }
    // The finish line puts the visible fire out; the level itself stays.
    if (OnFireMeter* meter = _onFireMeter.Get(); finishLine && meter && meter->onFireIndex() > 0) {
        meter->ToggleOnFireFX(meter->onFireIndex() - 1, false);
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

Coroutine CharacterController::GoToRagdoll(bool goBackToAnim) {
    const double start = engine().time().time();
    float elapsed = 0.0f;
    SetRollCollider();
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Knockdown();
    }
    _ragdoll.BeginKnockdown();
    while (elapsed < _animToRagdollDuration) {
        if (CheckAndManageFreezeDuringRagdollCoroutine()) {
            co_return;
        }
        elapsed = static_cast<float>(engine().time().time() - start);
        _ragdoll.IntoRagdoll(_animToRagdollCurve, elapsed / _animToRagdollDuration);
        co_await WaitForEndOfFrame{};
    }
    _ragdoll.Limp();
    if (!goBackToAnim) {
        co_await WaitForEndOfFrame{};
        co_return;
    }
    // Counted from the hit, so the blend above is part of the time in the ragdoll.
    while (elapsed < _timeInRagdollBeforeRecovery) {
        if (CheckAndManageFreezeDuringRagdollCoroutine()) {
            co_return;
        }
        elapsed = static_cast<float>(engine().time().time() - start);
        co_await WaitForEndOfFrame{};
    }
    _body.Constrain(RacerBody::kTumbleConstraints);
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
        const float weight =
            _ragdoll.BackToAnim(_ragdollToAnimCurve, elapsed / _ragdollToAnimDuration);
        if (Rigidbody* body = _rigidBody.Get()) {
            body->MoveRotation(glm::normalize(glm::mix(startRotation, kUpright, weight)));
        }
        co_await WaitForEndOfFrame{};
    }
    _ragdoll.Recovered();
    Stop();
    StartRoll();
    co_await WaitForEndOfFrame{};
}

// A freeze ends a knock-down at once; the freeze's end puts the racer back to rolling.
bool CharacterController::CheckAndManageFreezeDuringRagdollCoroutine() {
    if (_state != States::FREEZED) {
        return false;
    }
    _ragdoll.Recovered();
    return true;
}

void CharacterController::ResetRagdoll() {
    StopAllCoroutines();
    _body.Constrain(RacerBody::kRollConstraints);
    _ragdoll.Reset();
}

// The root keeps moving forward, slowed, while knocked down; the limp ragdoll rides along.
void CharacterController::LateUpdateObstacleHit() {
    Rigidbody* hips = _hips.Get();
    const Rigidbody* body = _rigidBody.Get();
    if (hips && body) {
        const glm::vec3 at = hips->position();
        hips->MovePosition({at.x, at.y, body->position().z});
    }
}

void CharacterController::OnFallingInHole(Collider& hole) {
    if (IsReviveMode()) {
        _revival.DiedInHole(hole);
        return;
    }
    ReviveFromHole(hole);
}

void CharacterController::ReviveFromHole(Collider& hole) {
    Stop();
    EndAllPowerups(false);
    transform().SetPositionAndRotation(
        RacerRevival::PutBackPosition(transform().position(), hole.transform().position(),
                                      IsReviveMode(), *_otherSettings),
        kUpright);
    SetRollCollider();
    if (_state == States::FREEZED) {
        return;
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Roll(IsOnRollingPowerupMode(), IsOnHitBarPowerupMode());
    }
    if (OnFireMeter* meter = _onFireMeter.Get(); meter && !IsOnRollingPowerupMode()) {
        meter->DecreaseOnFire();
    }
    _state = States::AFTER_FALL_IN_HOLE;
}

void CharacterController::Revive() {
    if (_revival.deadFromHole()) {
        if (Collider* hole = _revival.lastHole()) {
            ReviveFromHole(*hole);
        }
        return;
    }
    StartCoroutine(GoToAnim(), "GoToAnim");
}

// ---- powerups

void CharacterController::StopRollingPowerup() {
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->StopRollLook();
    }
}

void CharacterController::EndAllPowerups(bool finishLine) {
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->EndAll(*this, finishLine);
    }
}

void CharacterController::LandJetpack() {
    _powerupJetpackStates = PowerupJetpackStates::NONE;
    if (PowerupJetpackController* jetpack = _powerups ? _powerups->jetpack() : nullptr) {
        jetpack->AnimateHide();
    }
}

void CharacterController::Freeze() {
    if (RacerPowerups* kit = _powerups.Get()) {
        kit->Freeze(*this);
    }
}

void CharacterController::UnFreeze(bool finishLine) {
    if (!finishLine) {
        StartRoll();
        SetRollCollider();
    }
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Unfreeze();
    }
}

void CharacterController::HitBarPowerupModeIsOver() {
    _powerupHitBar = Ref<Behaviour>();
    if (CharacterRenderer* renderer = _characterRenderer.Get()) {
        renderer->Roll(false, false);
    }
}

void CharacterController::OnHitBarTouched(const Collider& bar, bool invincible) {
    if (invincible || _state == States::FREEZED ||
        PowerupHitBarController::IsCarriedBy(bar, *this)) {
        return;
    }
    ApplyHit(false, false);
}

void CharacterController::PlayStarCollectedAnimation(GameObject& star) {
    if (auto* controller = star.GetComponent<PowerupStarController>()) {
        controller->OnCollected();
        SoundSystem::PlayCue(engine(), "star_pickup", transform().position());
    }
}

const MethodTable& CharacterController::Methods() const {
    static const MethodTable table = MethodTable::Of<CharacterController>(
        Behaviour::Methods(),
        {{"EnableAllRigidBodyConstraints", &CharacterController::EnableAllRigidBodyConstraints}});
    return table;
}

}  // namespace brickfall
