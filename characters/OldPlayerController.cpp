#include "characters/OldPlayerController.h"

#include <array>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/OnFireMeter.h"
#include "characters/PlayerHud.h"
#include "characters/PowerupStar.h"
#include "characters/RaceInfo.h"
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
constexpr std::array<PowerupType, 5> kBoosterPowerups{PowerupType::ROLL, PowerupType::JETPACK,
                                                      PowerupType::BOULDER, PowerupType::FREEZE,
                                                      PowerupType::FREEZE};
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

glm::quat Tilt(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Counts a timer down while it is positive; true when it was running.
bool CountDown(float& timer, float deltaTime) {
    if (timer <= 0.0f) {
        return false;
    }
    timer -= deltaTime;
    return true;
}

template <class Interface>
Interface* FindImplementation(GameObject& object) {
    for (Component* component : object.GetComponents<Component>()) {
        if (auto* found = dynamic_cast<Interface*>(component)) {
            return found;
        }
    }
    return nullptr;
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
    _tutorialState = TutorialStates::JUMP_IGNORE_INPUT;
}

void OldPlayerController::UsePowerUp(float delay) {
    StartCoroutine(UsePowerUpCoroutine(delay), "UsePowerUpCoroutine");
}

PlayerHud* OldPlayerController::hud() const {
    return dynamic_cast<PlayerHud*>(_gameplayHUDController.Get());
}

// ---- per frame

void OldPlayerController::Update() {
    if (Input::Of(engine()).GetKeyDown(Key::W)) {
        StartCoroutine(PowerupPickup(_powerupSettings->forcedPowerupType, 0.0f), "PowerupPickup");
    }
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
    if (_state == States::TUTORIAL_GAME_FREEZE) {
        _state = States::ROLLING;
    }
    return _state == States::ROLLING;
}

void OldPlayerController::InputDownCommon() {
    _inputDown = true;
    _inputUp = false;
    if (_tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT) {
        HideTutorial();
    }
}

void OldPlayerController::InputUpCommon() {
    _inputDown = false;
    _inputUp = true;
    if (_tutorialState == TutorialStates::JUMP_WAITING_RELEASE_INPUT) {
        HideTutorial();
        _tutorialState = TutorialStates::NONE;
    }
}

void OldPlayerController::CountDownTimers() {
    const float deltaTime = engine().time().deltaTime();
    CountDown(_timeInvincible, deltaTime);
    CountDown(_timeIgnoreGroundCollisionAfterJump, deltaTime);
    if (_haveObstacleInFront && _state == States::ROLLING &&
        CountDown(_timeObstacleInFrontWhileRolling, deltaTime) &&
        _timeObstacleInFrontWhileRolling <= 0.0f) {
        _haveObstacleInFront = false;
    }
}

void OldPlayerController::HideTutorial() {
    if (PlayerHud* screens = hud()) {
        screens->HidetutorialScreens();
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StopTutorialSlowDown();
    }
}

void OldPlayerController::ShowTapAndHoldTutorial() {
    if (PlayerHud* screens = hud()) {
        screens->ShowTutorialTapAndHoldScreen(_powerupTutorialEnabled);
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StartTutorialSlowDown();
    }
}

void OldPlayerController::ShowReleaseTutorial() {
    if (PlayerHud* screens = hud()) {
        screens->ShowTutorialReleaseScreen(_powerupTutorialEnabled);
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StartTutorialSlowDown();
    }
}

// ---- physics step

void OldPlayerController::FixedUpdate() {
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
            _inputDown = false;
            _inputUp = false;
            break;
        case States::FREEZED:
            // Frozen mid-aim: the slow motion would stretch the freeze many times over.
            if (_preparingJump) {
                EndAim();
            }
            break;
        default:
            break;
    }
}

void OldPlayerController::FixedUpdateRolling() {
    if (CheckIfFalling()) {
        DoFall();
        if (TimeManager* time = _timeManager.Get()) {
            time->StopSlowDown();
        }
        return;
    }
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
    if (_inputDown) {
        PressStep();
    }
    if (_preparingJump && AimStep()) {
        return;
    }
    UpdateRoll(IsOnRollingPowerupMode() ? _powerupSettings->powerupRollSpeed : CurrentRollSpeed());
}

void OldPlayerController::ReleaseStep() {
    if (_tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        _aim.angle() > _tutorialJumpAngle) {
        // Let go too early: ask again to hold; the aim resumes with the next press.
        ShowTapAndHoldTutorial();
        _state = States::TUTORIAL_GAME_FREEZE;
        UpdateTrajectoryLine();
        return;
    }
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StopSlowDown();
    }
    Jump();
    _timeIgnoreGroundCollisionAfterJump = kIgnoreGroundAfterJump;
    _inputUp = false;
    _preparingJump = false;
    if (_lastJump) {
        AfterLastJump();
    }
}

void OldPlayerController::PressStep() {
    _preparingJump = true;
    const bool resumeTutorialAim =
        _tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT && _aim.angle() != 0.0f;
    if (!resumeTutorialAim) {
        _aim.Begin(_otherSettings->minMaxRotationJump);
    }
    if (HapticController* haptics = _hapticController.Get()) {
        haptics->AddLightImpact();
    }
    if (TimeManager* time = _timeManager.Get()) {
        time->StartSlowDown();
    }
    _inputDown = false;
}

// True when the step ends at the tutorial's release hint.
bool OldPlayerController::AimStep() {
    const glm::ivec2 range = _otherSettings->minMaxRotationJump;
    if (_tutorialState == TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        static_cast<float>(range.x) <= _aim.angle() && _aim.angle() <= _tutorialJumpAngle) {
        ShowReleaseTutorial();
        _tutorialState = TutorialStates::JUMP_WAITING_RELEASE_INPUT;
        _state = States::TUTORIAL_GAME_FREEZE;
        UpdateTrajectoryLine();
        return true;
    }
    _aim.Advance(engine().time().fixedDeltaTime(), _otherSettings->playerAimingSpeed,
                 _otherSettings->playerAimCurve, range);
    UpdateCharacterAccordingToJumpAngle();
    return false;
}

void OldPlayerController::UpdateCharacterAccordingToJumpAngle() {
    const float angle = _aim.angle();
    transform().SetLocalRotation(Tilt(angle));
    // The body's axes point along the jump; the model and the collider stay upright.
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(Tilt(-angle));
    }
    if (CapsuleCollider* capsule = _capsuleCollider.Get()) {
        capsule->transform().SetLocalRotation(Tilt(-angle));
    }
    UpdateTrajectoryLine();
}

bool OldPlayerController::Jump() {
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

glm::vec3 OldPlayerController::LaunchVelocity() const {
    const bool jetpack = _powerupJetpackStates == PowerupJetpackStates::CARRYING;
    const float force =
        jetpack ? _powerupSettings->powerupJetPackJumpForce : _otherSettings->jumpForce;
    return transform().up() * force;
}

void OldPlayerController::UpdateTrajectoryLine() {
    Time& time = engine().time();
    if (TrajectoryLine* line = _trajectoryLine.Get()) {
        line->SetVisibleDuration(time.unscaledDeltaTime());
        const bool jetpack = _powerupJetpackStates == PowerupJetpackStates::CARRYING;
        line->PredictAndDraw(
            transform().position(), LaunchVelocity(), PhysicsWorld::Of(engine()).gravity(), 0.0f,
            jetpack ? &_powerupSettings->powerupJetpackTrajectoryGradient : nullptr);
    }
    UpdateScroll(time.fixedDeltaTime());
}

void OldPlayerController::UpdateScroll(float deltaTime) {
    const glm::vec2 offset = _currectScroll.Advance(scrollSpeed, deltaTime);
    if (TrajectoryLine* line = _trajectoryLine.Get()) {
        line->SetTextureOffset(offset);
    }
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
    if (ground && _timeIgnoreGroundCollisionAfterJump <= 0.0f) {
        OnGroundContact(collision);
    } else if (other->CompareTag(kFinishLineTag)) {
        OnBuildingHit(*other, false, true);
    } else if (other->CompareTag(kObstacleTag)) {
        OnObstacleContact(*other);
    }
}

void OldPlayerController::OnGroundContact(const Collision& collision) {
    // A jetpack flight ends where it comes down, also one a freeze cut short: its invincibility
    // would otherwise last until the next landing.
    const bool jetpackLanding = IsJumpingWithJetpack();
    if (jetpackLanding) {
        LandJetpack();
        _timeInvincible = _powerupSettings->powerupJetpackInvincibilityAfterLanding;
    }
    if (_state == States::JUMPING) {
        if (!jetpackLanding && _haveObstacleInFront) {
            for (const ContactPoint& contact : collision.contacts) {
                if (contact.normal.y == 0.0f) {
                    // Landed against a wall, not over the building.
                    _haveObstacleInFront = false;
                    OnGroundHit(true);
                    return;
                }
            }
            if (OnFireMeter* meter = _onFireMeter.Get()) {
                meter->IncreaseOnFire();
            }
        }
        _haveObstacleInFront = false;
    }
    if (_state == States::AFTER_FALL_IN_HOLE) {
        _timeInvincible = 0.0f;
        _state = States::ROLLING;
    }
    OnGroundHit(true);
}

void OldPlayerController::OnObstacleContact(GameObject& contact) {
    BuildingController* building = GetBuildingController(contact);
    if (!building || building->isTouched()) {
        return;
    }
    const bool invincible = _timeInvincible > 0.0f;
    OnBuildingHit(contact, invincible, false);
    if (!invincible) {
        if (OnFireMeter* meter = _onFireMeter.Get()) {
            meter->DecreaseOnFireAfterKnockdown();
        }
        SendObstacleHitTracking(building->gameObject().name());
    }
}

void OldPlayerController::OnBuildingHit(GameObject& contact, bool onFire, bool finishLine) {
    if (HapticController* haptics = _hapticController.Get()) {
        haptics->AddHeavyImpact();
    }
    if (ScreenShaker* shaker = _screenShaker.Get()) {
        shaker->Shake(false);
    }
    EndAim();
    OnObstacleHit(contact, onFire, finishLine);
}

void OldPlayerController::EndAim() {
    _inputDown = false;
    _inputUp = false;
    if (TimeManager* time = _timeManager.Get()) {
        time->StopSlowDown();
    }
    _preparingJump = false;
    if (GameObject* visual = _visualRoot.Get()) {
        visual->transform().SetLocalRotation(kUpright);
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
        _tutorialJumpAngle =
            (tutorialBuilding->botJumpAngleMin() + tutorialBuilding->botJumpAngleMax()) * 0.5f;
        ShowTapAndHoldTutorial();
        _tutorialState = TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT;
    }
    if (_state == States::END) {
        return;
    }
    BuildingController* building = ObstacleSeparateJumpTrigger::JumpBuildingOf(object);
    if (!building) {
        return;
    }
    const bool invincibleOnTile =
        _timeInvincible > 0.0f && object.GetComponentInParent<GroundTile>() != nullptr;
    if (building->hasJumpForced() || invincibleOnTile) {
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
        LeaveStar(other);
        return;
    }
    BuildingController* building = ObstacleSeparateJumpTrigger::JumpBuildingOf(trigger);
    if (_state == States::END) {
        return;
    }
    if (building && !building->isTouched()) {
        _timeObstacleInFrontWhileRolling = kObstacleInFrontWhileRolling;
        _haveObstacleInFront = true;
    }
}

void OldPlayerController::LeaveStar(Collider& star) {
    PowerupType type = PowerupType::ROLL;
    if (!_powerupTutorialEnabled) {
        const auto* source = FindImplementation<PowerupStar>(star.gameObject());
        if (!source) {
            return;
        }
        const auto* standings = dynamic_cast<const RaceInfo*>(_raceInfoProvider.Get());
        type = standings ? source->GetPowerupType(standings->GetPlayerRacePosition(),
                                                  standings->GetAmountOfRaceParticipants())
                         : source->GetPowerupType(1, 1);
    }
    StartCoroutine(PowerupPickup(type, kStarPickupDelay), "PowerupPickup");
}

// ---- powerups

Coroutine OldPlayerController::PowerupPickup(PowerupType powerupType, float timeToWait) {
    if (PlayerHud* screens = hud()) {
        screens->ShowCheering(powerupType);
    }
    co_await WaitForSeconds{timeToWait};
    OnPowerupPicked(powerupType);
    if (powerupType == PowerupType::ROLL) {
        _timeInvincible =
            _powerupSettings->powerupRollDuration + _powerupSettings->powerupRollInvincibilityAfter;
        // Presses are ignored from now on, so an aim under way (its slow motion with it)
        // and a hint waiting for a press end here: the roll jumps by itself.
        EndTutorialHint();
        EndAim();
    }
}

void OldPlayerController::EndTutorialHint() {
    if (_tutorialState != TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        _tutorialState != TutorialStates::JUMP_WAITING_RELEASE_INPUT) {
        return;
    }
    HideTutorial();
    _tutorialState = TutorialStates::NONE;
    if (_state == States::TUTORIAL_GAME_FREEZE) {
        _state = States::ROLLING;
    }
}

Coroutine OldPlayerController::UsePowerUpCoroutine(float delay) {
    co_await WaitForSeconds{delay};
    const auto pick = engine().random().Range(0, static_cast<int>(kBoosterPowerups.size()));
    StartCoroutine(
        PowerupPickup(kBoosterPowerups[static_cast<std::size_t>(pick)], kBoosterPickupDelay),
        "PowerupPickup");
}

}  // namespace brickfall
