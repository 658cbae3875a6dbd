/*
 * Shared movement steps for a racer: placing it on the track, rolling, leaping, falling and
 * landing. Init places the root and runs Setup, StartRace or StartRoll sets the state to ROLLING,
 * and DoJump or DoFall sets it to JUMPING until OnGroundHit returns it to rolling. UpdateJump
 * records the velocity in the air, which OnGroundHit carries into the roll, so it has to run in
 * the physics steps before a landing. AwakeChar must come first, since it binds the settings, body
 * and ray mask the other steps use. The effects, renderer, fire meter and powerups may be absent
 * and are checked before use.
 */
#include "characters/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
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
// Ground farther below than this counts as none: a ray that meets the road 5 units down still
// means the racer is falling.
constexpr float kFallGroundDistance = 2.0f;
constexpr float kStartFloor = -1.0f;
constexpr float kStartResetHeight = 1.5f;
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
// Longer than any drop from a put-back point to the road below it.
constexpr float kPutBackSettleTime = 2.5f;
// SettledInTheAir compares the whole speed with this, UpdateAfterFallInHole the vertical part
// alone.
constexpr float kRestingFallSpeed = 0.1f;
// A tilt set to exactly an end of the jump range reads back a hair off it.
constexpr float kJumpAngleTolerance = 1e-3f;

// The inverse of TiltOf: Tilt(30) takes world up to (0, 0.87, 0.5), from which TiltOf reads 30
// again.
glm::quat Tilt(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Signed angle from world up to `direction` about world x, positive towards +z.
float TiltOf(const glm::vec3& direction) {
    // atan2 keeps angles past 90 apart: (0, 1, 1) gives 45, and the descending (0, -1, 1) gives
    // 135. The x part is ignored.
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
    // Takes the rigidbody and settings fetched above, so it has to follow them.
    _body.Bind(_capsuleCollider.Get(), _rigidBody.Get(), _otherSettings);
    // Built from the layer's name and used by the attach and falling rays; GrowCollider uses the
    // described field _groundLayerMask instead.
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

// The root is moved before Setup because the coroutine started there casts its ray from wherever
// the root stands. The race position returns to kNotFinished, the one value for which roll dust
// plays.
void CharacterController::Init(const glm::vec3& pos, TimeManager* timeManager) {
    _racePosition = kNotFinished;
    _state = States::START;
    _timeManager = Ref<TimeManager>(timeManager);
    transform().SetPositionAndRotation(pos, kUpright);
    Setup();
}

// Clears what the last level left on the racer and brings it to rest. AttachToGround is started
// last and waits before its first ray, so it works on a racer that has already been reset.
void CharacterController::Setup() {
    _revival.Revived();
    _holes.ForgetRoad();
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
        // Back to the animation speed of on-fire level 0, without the powerup's own speed.
        renderer->ChangeAnimationSpeed(0, false);
        renderer->Resett();
    }
    ResetRagdoll();
    Stop();
    SetRollCollider();
    StartCoroutine(AttachToGround(1.0f), "AttachToGround");
}

// Drops the root to just above the ground, trying once a frame until a ray succeeds or the time is
// up. The deadline is taken after the first wait, so an offset of 1 gives up about 1.1 seconds
// after the start and leaves the root where it is.
Coroutine CharacterController::AttachToGround(float timeOutOffset) {
    co_await WaitForSeconds{kAttachWait};
    const double deadline = engine().time().time() + timeOutOffset;
    while (deadline > engine().time().time()) {
        const auto hit = PhysicsWorld::Of(engine()).Raycast(transform().position(), kDown,
                                                            kAttachRayLength, _fallingRaycastMask);
        // A hit 1.5 below moves the root down 1.3, to rest 0.2 above the ground; one at 0.15 lifts
        // it by 0.05. At 0.1 or closer nothing moves and the next frame tries again.
        if (hit && hit->distance > kAttachMinDistance) {
            transform().SetPosition(transform().position() +
                                    kDown * (hit->distance - kAttachRestHeight));
            co_return;
        }
        co_await WaitForEndOfFrame{};
    }
}

// Differs from StartRoll in the renderer call: OnRaceStart also draws the run style that later
// rolls return to.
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
    // Only the player's finish ends the slow motion; a bot's just records its place.
    if (TimeManager* time = _timeManager.Get(); time && isPlayer) {
        time->StopSlowDown();
    }
}

// ---- per-frame steps

void CharacterController::UpdateCommon() {
    // The countdown stands still once the race has ended for this racer. A timer at 0.01 in a
    // 0.016 second frame drops to -0.006 and stops the powerup, and this test then keeps the stop
    // from repeating.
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
        // Taken after the knock-down step, so during the next frame's updates it still holds the
        // velocity from the end of this one.
        _lastFrameVelocity = body->velocity();
    }
}

// ---- physics steps

void CharacterController::CheckPositionInStart() {
    // Lifts a racer that sank below the start floor, keeping x and z. The state is not tested
    // here, so the caller decides when this applies.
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
    // Both the spot below the root and the one a unit ahead in +z must lack ground, so a gap
    // shorter than one unit never starts a fall.
    return !IsGrounded(here) && !IsGrounded(here + glm::vec3(0.0f, 0.0f, 1.0f));
}

// A fall shares the JUMPING state with a leap, so OnGroundHit ends both. _isFalling tells them
// apart: it stops UpdateJump from turning the body and GrowCollider from changing its shape.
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
    // A racer without a meter rolls at the speed of a default-constructed OnFireData.
    return meter ? meter->rollSpeed() : OtherSettingsBase::OnFireData{}.rollSpeed;
}

void CharacterController::UpdateRoll(float speed) {
    if (Rigidbody* body = _rigidBody.Get()) {
        const float step = engine().time().fixedDeltaTime();
        // Speed is scaled by the step, so 500 at a step of 0.02 gives a velocity of 10 along z.
        // Sideways motion is cleared, while y is kept so that gravity still acts.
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

// Leaps along the root's own up direction if its tilt lies in the allowed range; otherwise returns
// false and changes nothing. With an upper end of 60, a tilt of 60.0005 still jumps and 60.01 does
// not.
bool CharacterController::DoJump() {
    const float angle = GetJumpAngle();
    const glm::ivec2 range = _otherSettings->minMaxRotationJump;
    // A racer without its tuning, which it reported at creation, never leaves the ground.
    if (!_otherSettings.loaded() || angle < static_cast<float>(range.x) - kJumpAngleTolerance ||
        angle > static_cast<float>(range.y) + kJumpAngleTolerance) {
        return false;
    }
    _state = States::JUMPING;
    // Clears the roll's velocity first, so the launch depends on the tilt and the force alone.
    Stop();
    // Up tilted towards +z: an angle of 30 gives (0, 0.87, 0.5), already of length one.
    const glm::vec3 direction{0.0f, std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
    float magnitude = _otherSettings->jumpForce;
    // A carried jetpack is spent on this leap. Its state changes before OnJump runs, so the
    // powerups already see a jetpack jump.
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
        // The share of the remaining turn made in one step: a step of 0.02 and a slerp speed of 5
        // give 0.1, so the body eases towards its flight direction.
        const float factor = engine().time().fixedDeltaTime() * _otherSettings->airSlerpSpeed;
        body->MoveRotation(glm::slerp(body->rotation(), Tilt(target), factor));
    }
    // Stored before the settle test, because the OnGroundHit call below reads it.
    _lastFallingVelocity = body->velocity();
    GrowCollider();
    if (SettledInTheAir(*body)) {
        OnGroundHit(false);
    }
}

// Needs an unbroken 2.5 seconds of near standstill, since one faster step sets the count back to
// zero. The brief slow moment at the top of a leap is therefore not taken for a landing.
bool CharacterController::SettledInTheAir(const Rigidbody& body) {
    const bool still = glm::length(body.velocity()) < kRestingFallSpeed;
    _timeAtRestInTheAir = still ? _timeAtRestInTheAir + engine().time().fixedDeltaTime() : 0.0f;
    if (_timeAtRestInTheAir < kPutBackSettleTime) {
        return false;
    }
    _timeAtRestInTheAir = 0.0f;
    return true;
}

// A fall off an edge keeps the roll shape: only a leap takes the jump shape.
void CharacterController::GrowCollider() {
    if (!_isFalling && _state == States::JUMPING) {
        _body.GrowIntoJumpShape(transform(), static_cast<std::uint32_t>(_groundLayerMask));
    }
}

// The landing work runs only from JUMPING, so repeated ground contacts while rolling do not
// restart the roll. Clearing the fall flag and reporting the road position happen on every call.
void CharacterController::OnGroundHit(bool isPlayer) {
    if (_state == States::JUMPING) {
        if (RacerPowerups* kit = _powerups.Get()) {
            // Comes before StartRoll, which picks the run animation from the powerup modes as they
            // stand after landing.
            kit->OnLanding(*this);
        }
        StartRoll();
        SetRollCollider();
        if (HapticController* haptics = _hapticController.Get(); haptics && isPlayer) {
            haptics->AddMediumImpact();
        }
        // A backward speed is dropped, so -2 becomes 0 and the racer never lands rolling back down
        // the track.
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
    _holes.OnRoad(transform().position());
}

// The wait comes first because a body just put back can be slow before it has begun to drop. The
// timer only grows here, so each put-back must start it from zero.
bool CharacterController::UpdateAfterFallInHole() {
    _timeAfterFallInHole += engine().time().fixedDeltaTime();
    const Rigidbody* body = _rigidBody.Get();
    if (_timeAfterFallInHole < kPutBackSettleTime || !body ||
        std::abs(body->velocity().y) > kRestingFallSpeed) {
        return false;
    }
    _state = States::ROLLING;
    _isFalling = false;
    return true;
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

// ---- buildings

BuildingController* CharacterController::GetBuildingController(GameObject& target) {
    return BuildingController::FindFromStruck(target);
}

const MethodTable& CharacterController::Methods() const {
    // Built once, on the first call, from the base class's table plus this one named method.
    static const MethodTable table = MethodTable::Of<CharacterController>(
        Behaviour::Methods(),
        {{"EnableAllRigidBodyConstraints", &CharacterController::EnableAllRigidBodyConstraints}});
    return table;
}

}  // namespace brickfall
