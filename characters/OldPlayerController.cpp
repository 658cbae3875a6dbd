/*
 * Drives the player's racer from pointer input, timers and contacts. Update turns presses and
 * releases into _inputDown and _inputUp; FixedUpdate dispatches on _state and, while rolling,
 * spends those flags on aiming or jumping. Trigger callbacks feed the same path: a forced jump is
 * only noted in _autoJumpAngle and carried out by a later rolling step. The member objects receive
 * the controller itself and share its fields, so the order of steps here matters to them as well.
 */
#include "characters/OldPlayerController.h"

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/OnFireMeter.h"
#include "characters/PlayerHud.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/PowerupSettingsBase.h"
#include "data/tracking/TrackingSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiModule.h"
#include "framework/ServiceLocator.h"
#include "game/race/TimeManager.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/ScreenShaker.h"
#include "world/BuildingController.h"
#include "world/GroundTile.h"
#include "world/MovableObstacleTransformUpdater.h"

namespace brickfall {
namespace {

constexpr const char* kGroundTag = "Ground";
constexpr const char* kFinishLineTag = "FinishLine";
constexpr const char* kObstacleIncomingTag = "ObstacleIncoming";
constexpr const char* kHoleTag = "Hole";
constexpr const char* kHoleChunkName = "Hole";
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

// Counts a timer down while it is positive; true when it was running.
bool CountDown(float& timer, float deltaTime) {
    // The call that crosses zero still returns true and may leave the timer slightly negative:
    // 0.01 less a delta of 0.02 gives -0.01 and true, and the next call gives false. Timers are
    // therefore compared with <= 0 or > 0, not tested for equality.
    if (timer <= 0.0f) {
        return false;
    }
    timer -= deltaTime;
    return true;
}

}  // namespace

// ---- creation and flow

void OldPlayerController::Awake() {
    AwakeChar();
    TrajectoryLine* line = GetComponent<TrajectoryLine>();
    if (!line) {
        Log::Error("OldPlayerController: no TrajectoryLine on '" + gameObject().name() +
                       "'; the aim line is not drawn",
                   this, "characters");
    } else {
        line->SetLineWidth(_otherSettings->trajectoryWidth);
        line->SetDrawDistance(_otherSettings->trajectoryDrawDistance);
    }
    _trajectoryLine = Ref<TrajectoryLine>(line);
    _trackingSystem = Ref<TrackingSystem>(ServiceLocator::GetSystem<TrackingSystem>(engine()));
}

void OldPlayerController::Init(const glm::vec3& pos, TimeManager* timeManager,
                               HapticController* hapticController,
                               CameraController* /*cameraController*/, Behaviour* hudController,
                               ScreenShaker* screenShaker) {
    // The flags and references are set before the base Init, so whatever that runs finds the new
    // objects and no leftover press.
    _inputDown = false;
    _inputUp = false;
    _hapticController = Ref<HapticController>(hapticController);
    _screenShaker = Ref<ScreenShaker>(screenShaker);
    _gameplayHUDController = Ref<Behaviour>(hudController);
    CharacterController::Init(pos, timeManager);
}

void OldPlayerController::Setup() {
    CharacterController::Setup();
    _aim.Reset();
    _autoJumpAngle = 0.0f;
    // A jetpack jump may have left 10000 seconds here, which would otherwise carry over into the
    // next run.
    _timeInvincible = 0.0f;
    _tutorialState = TutorialStates::NONE;
    _powerupTutorialEnabled = false;
    _lastJump = false;
}

void OldPlayerController::ResetInput() {
    _inputDown = false;
    _inputUp = false;
}

void OldPlayerController::EnableTutorialMode(bool powerupTutorial) {
    _powerupTutorialEnabled = powerupTutorial;
    // Setup puts the tutorial state back to NONE, so this has to be called after it. The state
    // then lasts until EnterJumpTrigger meets a suitable building.
    _tutorialState = TutorialStates::JUMP_IGNORE_INPUT;
}

void OldPlayerController::UsePowerUp(float delay) {
    StartCoroutine(_pickup.UsePowerUpCoroutine(*this, delay), "UsePowerUpCoroutine");
}

PlayerHud* OldPlayerController::hud() const {
    // The HUD is held as a plain Behaviour, so this gives null both when none is set and when it
    // is of another type.
    return dynamic_cast<PlayerHud*>(_gameplayHUDController.Get());
}

// ---- per frame

void OldPlayerController::Update() {
    // Checked ahead of the tutorial return below, so the key works even while pointer input is
    // ignored.
    if (Input::Of(engine()).GetKeyDown(Key::W)) {
        StartCoroutine(_pickup.PowerupPickup(*this, _powerupSettings->forcedPowerupType, 0.0f),
                       "PowerupPickup");
    }
    // Pointer, timers and UpdateCommon all stand still in this state, but FixedUpdate does not
    // check it, so the racer keeps rolling towards the trigger that ends it.
    if (_tutorialState == TutorialStates::JUMP_IGNORE_INPUT) {
        return;
    }
    if (!IsOnRollingPowerupMode()) {
        ReadPointer();
    }
    CountDownTimers();
    UpdateCommon();
}

void OldPlayerController::ReadPointer() {
    const Input& input = Input::Of(engine());
    // A press on a screen button (retry, the crash menu) or on the open debug panel is
    // theirs, not an aim.
    if (input.GetPointerDown()) {
        // Decided at the press and kept until the next one, so a release is judged by where its
        // press began, even if the pointer has since left the button.
        _pressOnUi = UiModule::IsPointerOverUI(engine());
    }
    if (input.GetPointerDown() && !_pressOnUi && AcceptsPointer()) {
        InputDownCommon();
    }
    if (input.GetPointerUp() && !_pressOnUi && AcceptsPointer()) {
        InputUpCommon();
    }
}

bool OldPlayerController::AcceptsPointer() {
    // This test has a side effect: it ends the tutorial pause. ReadPointer therefore calls it last
    // in its conditions; called earlier, it would resume the game without any press.
    if (_state == States::TUTORIAL_GAME_FREEZE) {
        _state = States::ROLLING;
    }
    return _state == States::ROLLING;
}

void OldPlayerController::InputDownCommon() {
    _inputDown = true;
    _inputUp = false;
    // Only the hint goes away here. The tutorial state stays, so that ReleaseStep can still
    // recognise a release that comes too early.
    if (_tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT) {
        _hints.HideTutorial(*this);
    }
}

void OldPlayerController::InputUpCommon() {
    _inputDown = false;
    _inputUp = true;
    if (_tutorialState == TutorialStates::JUMP_WAITING_RELEASE_INPUT) {
        _hints.HideTutorial(*this);
        _tutorialState = TutorialStates::NONE;
    }
}

void OldPlayerController::CountDownTimers() {
    const float deltaTime = engine().time().deltaTime();
    CountDown(_timeInvincible, deltaTime);
    CountDown(_timeIgnoreGroundCollisionAfterJump, deltaTime);
    // The order of the tests matters: the timer runs only with an obstacle noted and the racer
    // rolling, so a jump pauses it. The last test picks the frame in which it runs out; at 0.02
    // seconds a frame, 0.33 lasts 17 frames.
    if (_haveObstacleInFront && _state == States::ROLLING &&
        CountDown(_timeObstacleInFrontWhileRolling, deltaTime) &&
        _timeObstacleInFrontWhileRolling <= 0.0f) {
        _haveObstacleInFront = false;
    }
}

// ---- physics step

void OldPlayerController::FixedUpdate() {
    CatchBelowTrack();
    switch (_state) {
        case States::START:
            CheckPositionInStart();
            break;
        case States::ROLLING:
            FixedUpdateRolling();
            break;
        case States::JUMPING:
            UpdateJump();
            break;
        case States::OBSTACLE_HIT:
            LateUpdateObstacleHit();
            // A press or release taken just before the hit must not become an aim or a jump once
            // rolling resumes.
            _inputDown = false;
            _inputUp = false;
            break;
        case States::FREEZED:
            // Frozen mid-aim: the slow motion would stretch the freeze many times over.
            if (_preparingJump) {
                _aiming.EndAim(*this);
            }
            break;
        case States::AFTER_FALL_IN_HOLE:
            if (UpdateAfterFallInHole()) {
                _timeInvincible = 0.0f;
            }
            break;
        default:
            break;
    }
}

void OldPlayerController::FixedUpdateRolling() {
    // The checks run by priority, and each one that applies ends the step: falling, forced jump,
    // release, aiming, then plain rolling. A fall may interrupt an aim, so the slow motion has to
    // stop here too.
    if (CheckIfFalling()) {
        DoFall();
        if (TimeManager* time = _timeManager.Get()) {
            time->StopSlowDown();
        }
        return;
    }
    // Zero means that no jump is forced. The jump takes two steps: for an angle of 50, this one
    // turns the body to 50, raises _inputUp and clears the angle; the next goes through
    // ReleaseStep like a player's release.
    if (_autoJumpAngle > 0.0f) {
        ForceRotation(_autoJumpAngle);
        _inputUp = true;
        _autoJumpAngle = 0.0f;
        return;
    }
    if (_inputUp) {
        ReleaseStep();
        return;
    }
    // The flag is not cleared here, so PressStep runs again in each rolling step while the pointer
    // is held.
    if (_inputDown) {
        _aiming.PressStep(*this);
    }
    // A true result means that the aim has used up this step, so the normal roll is skipped.
    if (_preparingJump && _aiming.AimStep(*this)) {
        return;
    }
    UpdateRoll(IsOnRollingPowerupMode() ? _powerupSettings->powerupRollSpeed : CurrentRollSpeed());
}

void OldPlayerController::ReleaseStep() {
    if (_tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        _aim.angle() > _tutorialJumpAngle) {
        // Let go too early: ask again to hold; the aim resumes with the next press.
        _hints.ShowTapAndHoldTutorial(*this);
        // Leaving ROLLING keeps the still raised _inputUp from causing a jump. The press that
        // brings ROLLING back also clears the flag, in InputDownCommon.
        _state = States::TUTORIAL_GAME_FREEZE;
        _aiming.UpdateTrajectoryLine(*this);
        return;
    }
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StopSlowDown();
    }
    Jump();
    // For 0.3 seconds OnCollisionEnter does not treat ground as a landing, so touching it at
    // take-off does not end the jump. It is set here and not in Jump, so a direct call to Jump
    // does not get this window.
    _timeIgnoreGroundCollisionAfterJump = kIgnoreGroundAfterJump;
    _inputUp = false;
    _preparingJump = false;
    if (_lastJump) {
        AfterLastJump();
    }
}

bool OldPlayerController::Jump() {
    // Pending input and any forced angle are dropped before the attempt, so they cannot start a
    // second jump afterwards. This holds even when DoJump refuses and the method returns false.
    _inputUp = false;
    if (HapticController* haptics = _hapticController.Get()) {
        haptics->AddLightImpact();
    }
    _autoJumpAngle = 0.0f;
    if (!DoJump()) {
        return false;
    }
    if (IsJumpingWithJetpack()) {
        _timeInvincible = kJetpackJumpInvincibility;
    }
    return true;
}

// ---- contacts

void OldPlayerController::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (!other) {
        return;
    }
    const bool ground =
        other->CompareTag(kGroundTag) ||
        engine().layers().LayerToName(other->layer()) == CharacterController::kGroundLayer;
    // Ground normally wins over the tags below. While the timer runs, the contact falls through
    // instead, so a finish line or obstacle on the ground layer still counts.
    if (ground && _timeIgnoreGroundCollisionAfterJump <= 0.0f) {
        _contacts.OnGroundContact(*this, collision);
    } else if (other->CompareTag(kFinishLineTag)) {
        _contacts.OnBuildingHit(*this, *other, false, true);
    } else if (other->CompareTag(kObstacleTag)) {
        _contacts.OnObstacleContact(*this, *other);
    }
}

void OldPlayerController::OnCollisionStay(const Collision& collision) {
    if (GameObject* other = collision.gameObject.Get()) {
        CollisionStay(*other);
    }
}

void OldPlayerController::SendObstacleHitTracking(std::string_view obstacleName) {
    if (TrackingSystem* tracker = _trackingSystem.Get()) {
        tracker->CustomEvent(kObstacleHitEvent, {{kChunkNameParameter, std::string(obstacleName)}});
    }
}

// ---- triggers

void OldPlayerController::OnTriggerEnter(Collider& other) {
    GameObject& trigger = other.gameObject();
    // The first match wins, so a trigger that fits several cases gets only the earliest. Jump
    // triggers come last because they are recognised by component, not by tag.
    if (trigger.CompareTag(kObstacleIncomingTag)) {
        return;
    }
    if (MovableObstacleTransformUpdater::ActivateFrom(other)) {
        return;
    }
    if (trigger.CompareTag(kHoleTag)) {
        EnterHole(other);
        return;
    }
    if (trigger.CompareTag(BuildingController::kCheeringTag)) {
        PlayStarCollectedAnimation(trigger);
        return;
    }
    if (trigger.CompareTag(PowerupHitBarController::kTag)) {
        OnHitBarTouched(other, _timeInvincible > 0.0f);
        return;
    }
    EnterJumpTrigger(other);
}

void OldPlayerController::EnterHole(Collider& hole) {
    OnFallingInHole(hole);
    // The aim and both flags are dropped so that nothing begun before the fall carries on after
    // it.
    _preparingJump = false;
    _inputDown = false;
    _inputUp = false;
    SetUprightLocalRotations();
    SendObstacleHitTracking(kHoleChunkName);
}

void OldPlayerController::SetUprightLocalRotations() {
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
    _body.UprightCapsule();
}

void OldPlayerController::EnterJumpTrigger(Collider& trigger) {
    GameObject& object = trigger.gameObject();
    // A ROLL ignores presses and jumps by itself, so the hold hint waits for a building
    // after it: shown now, its slow motion could not be tapped away.
    if (auto* tutorialBuilding = object.GetComponent<BuildingController>();
        tutorialBuilding && _tutorialState == TutorialStates::JUMP_IGNORE_INPUT &&
        !IsOnRollingPowerupMode()) {
        // The target is the middle of the building's bot angles: 30 and 50 give 40. ReleaseStep
        // then sends a release at 45 back to the hint and lets one at 38 jump.
        _tutorialJumpAngle =
            (tutorialBuilding->botJumpAngleMin() + tutorialBuilding->botJumpAngleMax()) * 0.5f;
        _hints.ShowTapAndHoldTutorial(*this);
        _tutorialState = TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT;
    }
    if (_state == States::END) {
        return;
    }
    BuildingController* building = ObstacleSeparateJumpTrigger::JumpBuildingOf(object);
    if (!building) {
        return;
    }
    // While invincible, the racer also jumps by itself at buildings that sit under a GroundTile,
    // even if they do not force a jump.
    const bool invincibleOnTile =
        _timeInvincible > 0.0f && object.GetComponentInParent<GroundTile>() != nullptr;
    if (building->hasJumpForced() || invincibleOnTile) {
        // The angle is only stored; FixedUpdateRolling acts on it once the state is ROLLING. A
        // finish line replaces it with 50 and marks the jump as the last, which makes ReleaseStep
        // call AfterLastJump.
        _autoJumpAngle = building->GetJumpAngle();
        if (object.CompareTag(kFinishLineTag)) {
            _autoJumpAngle = kFinishLineJumpAngle;
            _lastJump = true;
        }
    }
}

void OldPlayerController::OnTriggerExit(Collider& other) {
    GameObject& trigger = other.gameObject();
    if (trigger.CompareTag(BuildingController::kCheeringTag)) {
        _pickup.LeaveStar(*this, other);
        return;
    }
    BuildingController* building = ObstacleSeparateJumpTrigger::JumpBuildingOf(trigger);
    if (_state == States::END) {
        return;
    }
    // Leaving the trigger of a building not yet touched opens a window of 0.33 seconds of rolling
    // in which an obstacle counts as ahead. Another such exit starts the window again, and
    // CountDownTimers closes it.
    if (building && !building->isTouched()) {
        _timeObstacleInFrontWhileRolling = kObstacleInFrontWhileRolling;
        _haveObstacleInFront = true;
    }
}

}  // namespace brickfall
