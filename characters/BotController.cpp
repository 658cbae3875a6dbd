/*
 * Drives a racer by a small jump machine on the physics step: a jump trigger plans an angle and
 * sets WAIT, the wait runs out into SEEKING_ANGLE, which tilts the body, and READY_TO_JUMP takes
 * off. Landing from a jump or taking a hit through OnHit puts the machine back to NONE, so an old
 * plan isn't carried on. The distance to the player, refreshed in the same step, picks the band
 * that sets both the on-fire boost and the extra spread of the next planned angle.
 */
#include "characters/BotController.h"

#include <sstream>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/OnFireMeter.h"
#include "characters/RaceInfo.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupStarController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/RubberBandingSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PooledInstance.h"
#include "framework/ServiceLocator.h"
#include "world/BuildingController.h"
#include "world/GroundTile.h"
#include "world/MovableObstacleTransformUpdater.h"

namespace brickfall {
namespace {

constexpr const char* kGroundTag = "Ground";
constexpr const char* kFinishLineTag = "FinishLine";
constexpr const char* kHoleTag = "Hole";
constexpr const char* kPodiumTag = "Podium";

// The colour goes into the shared material, so whatever else draws with that material changes too.
void Recolour(MeshRenderer* renderer, const Color& color) {
    if (renderer && renderer->sharedMaterial()) {
        renderer->sharedMaterial()->SetColor(Material::kColor,
                                             glm::vec4(color.r, color.g, color.b, color.a));
    }
}

// The contacted piece's parent: the building block a hidden or unseen bot clears away. A
// pooled one is only switched off, so its chunk goes back to its pool whole instead of being
// destroyed with the level and made again for the next.
void RemoveParentOf(GameObject& contact) {
    if (Transform* parent = contact.transform().parent()) {
        PooledInstance::RemoveFromPlay(parent->gameObject());
    }
}

}  // namespace

// ---- creation and flow

void BotController::Awake() {
    AwakeChar();
    _rubberBandingSettings = SettingsOf<RubberBandingSystem>(engine());
    _jumpAngle = kNoJumpAngle;
}

// Tutorial mode is cleared here, so EnableTutorialMode has to come after Setup to have an effect.
void BotController::Setup() {
    CharacterController::Setup();
    _jumpStates = JumpStates::NONE;
    _tutorialMode = false;
    _lastJump = false;
    _hitOutsideCamera = false;
    _canChangeVisibility = true;
    SetVisibility(true);
}

// Shows the bot and locks culling, so a bot that has its place isn't hidden by CullVisibility
// until the next Setup.
void BotController::SetRacePosition(int pos, bool /*isPlayer*/) {
    SetVisibility(true);
    _racePosition = pos;
    _canChangeVisibility = false;
}

void BotController::SetColor(const Color& surfaceColor, const Color& jointsColor) {
    Recolour(_surfaceRenderer.Get(), surfaceColor);
    Recolour(_jointsRenderer.Get(), jointsColor);
}

void BotController::EnableTutorialMode() {
    _tutorialMode = true;
    _tutorialFirstJump = true;
}

void BotController::SetVisibility(bool visible) {
    // Culling asks on each physics step, so an unchanged answer leaves the objects alone.
    if (visible == _visible) {
        return;
    }
    for (const Ref<GameObject>& object : _canToggleVisibility) {
        if (GameObject* live = object.Get()) {
            live->SetActive(visible);
        }
    }
    _visible = visible;
}

// ---- physics step

void BotController::FixedUpdate() {
    CatchBelowTrack();
    switch (_state) {
        case States::START:
            CheckPositionInStart();
            break;
        case States::JUMPING:
            UpdateJump();
            break;
        case States::ROLLING:
            // While an unseen knock-down is waited out, the bot neither rolls nor moves its jump
            // plan on; DisableHitOutsideCamera lifts this.
            if (!_hitOutsideCamera) {
                FixedUpdateRolling();
            }
            break;
        case States::AFTER_FALL_IN_HOLE:
            if (UpdateAfterFallInHole()) {
                _jumpStates = JumpStates::NONE;
            }
            break;
        default:
            break;
    }
    // At END neither boost nor culling runs, so the visibility stays as it was.
    if (_state == States::END) {
        return;
    }
    RubberBanding(engine().time().fixedDeltaTime());
    CullVisibility();
}

// A fall goes before any jump. The tilt and the takeoff take one step each and both return early,
// so no roll comes between them to turn the body off its planned angle.
void BotController::FixedUpdateRolling() {
    if (CheckIfFalling()) {
        DoFall();
        return;
    }
    switch (_jumpStates) {
        case JumpStates::READY_TO_JUMP:
            // The last jump counts as done even when DoJump refuses it, so there is no retry at
            // the finish.
            if (DoJump() || _lastJump) {
                _retiltedForJump = false;
                if (_lastJump) {
                    AfterLastJump();
                }
                return;
            }
            // A freeze sets the racer upright: it tilts to its angle once more, and rolls on
            // when even that is refused.
            _jumpStates = _retiltedForJump ? JumpStates::NONE : JumpStates::SEEKING_ANGLE;
            // The first refusal finds false, picks SEEKING_ANGLE and sets true; a second finds
            // true, gives up with NONE and sets false again.
            _retiltedForJump = !_retiltedForJump;
            return;
        case JumpStates::SEEKING_ANGLE:
            ForceRotation(_jumpAngle);
            _jumpStates = JumpStates::READY_TO_JUMP;
            return;
        case JumpStates::WAIT:
            // The bot keeps rolling while it waits. With steps of 0.02, a wait of 0.05 goes to
            // 0.03, 0.01 and -0.01, so the tilt comes on the fourth step; a wait of 0 ends on the
            // first.
            _jumpWaitTime -= engine().time().fixedDeltaTime();
            if (_jumpWaitTime < 0.0f) {
                _jumpStates = JumpStates::SEEKING_ANGLE;
            }
            break;
        case JumpStates::NONE:
            break;
    }
    // The tutorial speed wins even over a rolling powerup.
    UpdateRoll(_tutorialMode              ? kTutorialRollSpeed
               : IsOnRollingPowerupMode() ? _powerupSettings->powerupRollSpeed
                                          : CurrentRollSpeed());
}

float BotController::PlayerZ() const {
    const auto* standings = dynamic_cast<const RaceInfo*>(_raceInfoProvider.Get());
    // Without standings the bot's own z stands in for the player's: the distance is 0, the bot
    // counts as near enough to show, and its hits count as seen.
    return standings ? standings->GetPlayerPosition() : transform().position().z;
}

// Callers take a null band as no boost and no extra deviation.
const RubberBandingSettingsBase::RubberBandingInfo* BotController::Band() const {
    return _rubberBandingSettings->rubberBandingData.GetInfoFromDistance(_distanceToPlayer);
}

// Once a period, a bot in a band below its boost gains one on-fire level; never loses one.
void BotController::RubberBanding(float step) {
    // Negative while the bot trails: at z 40 with the player at 55 it is -15. It is refreshed
    // before the timer check because jump planning reads it between periods too.
    _distanceToPlayer = transform().position().z - PlayerZ();
    _rubberbandingTime -= step;
    if (_rubberbandingTime > 0.0f) {
        return;
    }
    // The timer restarts whether or not a level is gained.
    _rubberbandingTime = _rubberbandingTimeBase;
    OnFireMeter* meter = _onFireMeter.Get();
    const auto* band = Band();
    if (meter && band && meter->onFireIndex() < band->onFireBoost) {
        meter->IncreaseOnFire();
    }
}

void BotController::CullVisibility() {
    if (!OptimizationRequested(_otherSettings) || !_canChangeVisibility) {
        return;
    }
    const float playerZ = PlayerZ();
    const float z = transform().position().z;
    // With the player at z 100, the bot shows strictly between 90 and 125.
    SetVisibility(playerZ - kShownBehindPlayer < z && z < playerZ + kShownAheadOfPlayer);
}

// ---- triggers

void BotController::OnTriggerEnter(Collider& other) {
    GameObject& trigger = other.gameObject();
    // The first match takes the trigger, so jump planning gets just what the checks before it left
    // over.
    if (MovableObstacleTransformUpdater::ActivateFrom(other)) {
        return;
    }
    if (trigger.CompareTag(kHoleTag)) {
        OnFallingInHole(other);
        return;
    }
    if (trigger.CompareTag(BuildingController::kCheeringTag)) {
        PlayStarCollectedAnimation(trigger);
        return;
    }
    if (trigger.CompareTag(PowerupHitBarController::kTag)) {
        OnHitBarTouched(other, IsOnRollingPowerupMode() || IsJumpingWithJetpack());
        return;
    }
    EnterJumpTrigger(other);
}

void BotController::EnterJumpTrigger(Collider& trigger) {
    GameObject& object = trigger.gameObject();
    const BuildingController* building = ObstacleSeparateJumpTrigger::JumpBuildingOf(object);
    if (!building) {
        return;
    }
    // Set before planning, because PlanJump may put the state back to NONE when the drawn angle is
    // outside the jump limits.
    _jumpStates = JumpStates::WAIT;
    _retiltedForJump = false;
    // Landing with this flag set earns an on-fire level; a building already touched doesn't set
    // it.
    if (!building->isTouched()) {
        _haveObstacleInFront = true;
    }
    PlanJump(object, *building);
}

// The first matching case settles the plan: tutorial, finish line, forced jump or powerup roll on
// a tile, then the general one. Only the general case draws a wait and uses rubber banding.
void BotController::PlanJump(GameObject& trigger, const BuildingController& building) {
    const float mean = (building.botJumpAngleMin() + building.botJumpAngleMax()) * 0.5f;
    if (_tutorialMode) {
        _jumpAngle = _tutorialFirstJump
                         ? kTutorialFirstJumpAngle
                         : engine().random().Range(kTutorialJumpAngleMin, kTutorialFirstJumpAngle);
        _tutorialFirstJump = false;
        return;
    }
    if (trigger.CompareTag(kFinishLineTag)) {
        _jumpWaitTime = 0.0f;
        _lastJump = true;
        _jumpAngle = kFinishLineJumpAngle;
        return;
    }
    const bool rollOnTile =
        IsOnRollingPowerupMode() && trigger.GetComponentInParent<GroundTile>() != nullptr;
    if (building.hasJumpForced() || rollOnTile) {
        _jumpWaitTime = 0.0f;
        _jumpAngle = mean;
        return;
    }
    PlanRubberBandedJump(building);
}

// For a building range of 40 to 60, a deviation of 10 and an extra of 5 draw from 25 to 75. An
// extra of -22 makes the deviation -12, so the bounds cross at 52 and 48: the angle is then the
// mean, 50, and the next collision may be ignored.
void BotController::PlanRubberBandedJump(const BuildingController& building) {
    const auto* band = Band();
    const float extra = band ? band->extraAngleDeviation : 0.0f;
    // The wait is drawn before the angle from the same generator, so swapping the two changes how
    // a seeded race plays out.
    _jumpWaitTime = engine().random().Range(0.0f, _jumpWaitDelay);
    const bool log = _rubberBandingSettings->logMode;
    if (log) {
        std::ostringstream line;
        line << gameObject().name() << "Distance from the player is: " << _distanceToPlayer;
        Log::Info(line.str(), this, "bots");
    }
    const JumpPlan plan =
        PlanAngle(building.botJumpAngleMin(), building.botJumpAngleMax(), _angleDeviation + extra,
                  _otherSettings->minMaxRotationJump,
                  [this](float lo, float hi) { return engine().random().Range(lo, hi); });
    _jumpAngle = plan.angle;
    // A pass granted by an earlier plan stays until OnHit spends it; a later plan can't take it
    // back.
    _ignoreNextCollision = _ignoreNextCollision || plan.ignoreNextCollision;
    // The limits themselves are excluded: with limits of 20 and 80, a draw of exactly 80 cancels
    // the jump.
    if (plan.cancelled) {
        _jumpStates = JumpStates::NONE;
    }
    if (log) {
        LogPlan(building, plan, extra);
    }
}

void BotController::LogPlan(const BuildingController& building, const JumpPlan& plan,
                            float extra) const {
    std::ostringstream line;
    line << gameObject().name() << " have a jump angle of " << plan.angle;
    // A closed range gives the mean without a draw, so there are no bounds worth logging.
    if (plan.ignoreNextCollision) {
        line << " and will ignore next collision";
    } else {
        line << ", with an angle Deviation of: " << _angleDeviation
             << " and a rubberbandingDeviation of: " << extra
             << ", obstacle jump angle are: " << building.botJumpAngleMin() << " and "
             << building.botJumpAngleMax()
             << ", as result we have a random angle between: " << plan.lo << " and " << plan.hi;
    }
    Log::Info(line.str(), this, "bots");
}

void BotController::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(BuildingController::kCheeringTag)) {
        return;
    }
    // The level is earned with or without the bots' powerups, unless the bot leaves the star while
    // knocked down.
    if (OnFireMeter* meter = _onFireMeter.Get(); meter && _state != States::OBSTACLE_HIT) {
        meter->IncreaseOnFire();
    }
    LeaveStar(other.gameObject());
}

// With the bots' powerups on, a bot is granted a star's powerup by the player's table and
// timing; on the tutorial levels it only uses the star up.
void BotController::LeaveStar(GameObject& star) {
    const auto* source = star.GetComponent<PowerupStarController>();
    const auto* standings = dynamic_cast<const RaceInfo*>(_raceInfoProvider.Get());
    if (!_powerupSettings->botsUsePowerups || _tutorialMode || !source || !standings) {
        return;
    }
    // The race position at this moment decides the type, not the one held once the pickup delay is
    // over.
    const PowerupType type = source->GetPowerupType(standings->GetRacePosition(*this),
                                                    standings->GetAmountOfRaceParticipants());
    StartCoroutine(PowerupPickup(type), "PowerupPickup");
}

Coroutine BotController::PowerupPickup(PowerupType powerupType) {
    co_await WaitForSeconds{PowerupStar::kPickupDelay};
    OnPowerupPicked(powerupType);
}

// ---- contacts

bool BotController::IsGround(const GameObject& object) const {
    // Either mark is enough, so a piece tagged Podium still counts as ground when it is on the
    // ground layer.
    return object.CompareTag(kGroundTag) ||
           engine().layers().LayerToName(object.layer()) == CharacterController::kGroundLayer;
}

void BotController::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (!other) {
        return;
    }
    if (IsGround(*other)) {
        OnGroundContact(collision, *other);
    } else if (other->CompareTag(kFinishLineTag)) {
        // The finish line skips OnHit, so neither the ignored collision nor the unseen knock-down
        // applies to it.
        OnObstacleHit(*other, false, true);
    } else if (other->CompareTag(kObstacleTag) && _state != States::START) {
        OnObstacleContact(*other);
    }
}

void BotController::OnGroundContact(const Collision& collision, GameObject& ground) {
    if (_state == States::AFTER_FALL_IN_HOLE) {
        _jumpStates = JumpStates::NONE;
        _state = States::ROLLING;
    }
    // Only the first contact is judged, and a collision without contacts counts as a side contact.
    const bool fromAbove =
        !collision.contacts.empty() && collision.contacts.front().normal.y > 0.0f;
    if (!fromAbove) {
        // A side contact with the ground is a hit, except against the podium's steps.
        if (!ground.CompareTag(kPodiumTag)) {
            OnHit(ground, false, nullptr);
        }
        return;
    }
    // A jetpack flight ends where it comes down, also one cut short by a freeze or a knock-down.
    if (IsJumpingWithJetpack()) {
        LandJetpack();
    }
    if (_state == States::JUMPING) {
        _jumpStates = JumpStates::NONE;
        if (OnFireMeter* meter = _onFireMeter.Get(); meter && _haveObstacleInFront) {
            meter->IncreaseOnFire();
        }
        // Cleared even without a meter, so an obstacle passed now can't pay out on a later
        // landing.
        _haveObstacleInFront = false;
    }
    OnGroundHit(false);
}

void BotController::OnObstacleContact(GameObject& contact) {
    BuildingController* building = GetBuildingController(contact);
    // A frozen bot ignores every obstacle, also the ones an unseen or hidden bot clears away.
    if (!building || building->isTouched() || _state == States::FREEZED) {
        return;
    }
    // A jetpack flight breaks through as the ROLL powerup does.
    const bool onFire = IsOnRollingPowerupMode() || IsJumpingWithJetpack();
    // Read once before the hit, so the meter check below judges the bot as it was on contact. That
    // check also lowers the meter for hits that OnHit ignores or handles unseen.
    OnHit(contact, onFire, building);
    if (OnFireMeter* meter = _onFireMeter.Get(); meter && !onFire) {
        meter->DecreaseOnFireAfterKnockdown();
    }
}

void BotController::OnHit(GameObject& contact, bool onFire, BuildingController* building) {
    const bool ignore = _ignoreNextCollision;
    _jumpStates = JumpStates::NONE;
    // The pass works only for a hidden bot; a visible one takes the hit and still loses the pass
    // at the end.
    if (ignore && !_visible) {
        _ignoreNextCollision = false;
        if (building) {
            // Marks the building so that contacts with its other pieces are dropped in
            // OnObstacleContact.
            building->SetIsTouched(true);
        }
        RemoveParentOf(contact);
        return;
    }
    // Without a building, as in a side contact with the ground, no knock-down starts here; the
    // jump plan and the pass are simply dropped.
    if (building) {
        // With the player at z 100, a bot at 85 is unseen (90 > 85), while one at 95 gets the full
        // knock-down.
        if (PlayerZ() - kUnseenHitDistance > transform().position().z) {
            // Out of the camera's sight: wait the knock-down out without a ragdoll.
            Stop();
            _hitOutsideCamera = true;
            // The bot loses as much time as a visible knock-down would cost it. The name must
            // match the entry in Methods.
            Invoke("DisableHitOutsideCamera", GetTotalTimeInRagdollWhenHit());
            RemoveParentOf(contact);
        } else {
            OnObstacleHit(contact, onFire, false);
        }
    }
    _ignoreNextCollision = false;
}

void BotController::OnCollisionStay(const Collision& collision) {
    if (GameObject* other = collision.gameObject.Get()) {
        CollisionStay(*other);
    }
}

// Builds on the base class's table, so names registered there can still be invoked on a bot. A
// method that Invoke calls by name needs an entry here.
const MethodTable& BotController::Methods() const {
    static const MethodTable table = MethodTable::Of<BotController>(
        CharacterController::Methods(),
        {{"DisableHitOutsideCamera", &BotController::DisableHitOutsideCamera}});
    return table;
}

}  // namespace brickfall
