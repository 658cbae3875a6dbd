#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "characters/AimSweep.h"
#include "characters/CharacterController.h"
#include "characters/PlayerAim.h"
#include "characters/PlayerContacts.h"
#include "characters/PlayerPowerupPickup.h"
#include "characters/PlayerTutorialHints.h"
#include "characters/PowerupStar.h"
#include "characters/TextureScroll.h"
#include "data/settings/PowerupType.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/physics/CollisionListener.h"
#include "engine/render/TrajectoryLine.h"

namespace brickfall {

class CameraController;
class PlayerHud;
class TrackingSystem;

// The player's character: presses aim (time slows, the body sweeps between the steepest
// and flattest jump angle, the predicted flight is drawn), releases jump; some buildings
// force a jump; on tutorial levels it pauses the game for the hold and release hints.
// Input is read each frame and consumed by the next physics step. The aim, the tutorial's
// hints, the powerup pickup and the body's contacts are member objects.
class OldPlayerController : public CharacterController, public CollisionListener {
public:
    enum class TutorialStates {
        NONE = 0,
        JUMP_IGNORE_INPUT = 1,
        JUMP_WAITING_AND_HOLDING_INPUT = 2,
        JUMP_WAITING_RELEASE_INPUT = 3,
    };

    static constexpr float kIgnoreGroundAfterJump = 0.3f;
    static constexpr float kObstacleInFrontWhileRolling = 0.33f;
    static constexpr float kStarPickupDelay = PowerupStar::kPickupDelay;
    static constexpr float kBoosterPickupDelay = 0.5f;
    static constexpr float kFinishLineJumpAngle = 50.0f;
    // Invincible from a jetpack jump until its landing sets the real time.
    static constexpr float kJetpackJumpInvincibility = 10000.0f;
    static constexpr const char* kObstacleHitEvent = "obstacle_hit";
    static constexpr const char* kChunkNameParameter = "chunk_name";

    glm::vec2 scrollSpeed{0.0f};

    // The racer's own Init stays callable beside the player's wider one.
    using CharacterController::Init;
    void Init(const glm::vec3& pos, TimeManager* timeManager, HapticController* hapticController,
              CameraController* cameraController, Behaviour* hudController,
              ScreenShaker* screenShaker);
    void Setup() override;
    void ResetInput();
    void EnableTutorialMode(bool powerupTutorial);
    void UsePowerUp(float delay);
    bool Jump();
    void SendObstacleHitTracking(std::string_view obstacleName);

    TutorialStates tutorialState() const { return _tutorialState; }
    bool powerupTutorialEnabled() const { return _powerupTutorialEnabled; }
    bool preparingJump() const { return _preparingJump; }
    float jumpAngle() const { return _aim.angle(); }
    float tutorialJumpAngle() const { return _tutorialJumpAngle; }
    float autoJumpAngle() const { return _autoJumpAngle; }
    float timeInvincible() const { return _timeInvincible; }
    glm::vec2 currentScroll() const { return _currectScroll.offset(); }
    // The take-off velocity a jump would get now: along the body's up axis.
    glm::vec3 LaunchVelocity() const { return _aiming.LaunchVelocity(*this); }

    static void Describe(TypeBuilder<OldPlayerController>& type) {
        CharacterController::Describe(type);
        type.Field("scrollSpeed", &OldPlayerController::scrollSpeed);
    }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override { LateUpdateChar(); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ReadPointer();
    // A press or release counts only while rolling; one during a tutorial pause ends it.
    bool AcceptsPointer();
    void InputDownCommon();
    void InputUpCommon();
    void CountDownTimers();
    void FixedUpdateRolling();
    void ReleaseStep();
    void EnterHole(Collider& hole);
    void EnterJumpTrigger(Collider& trigger);
    // The model and the collider, not the root.
    void SetUprightLocalRotations();
    PlayerHud* hud() const;

    bool _inputDown = false;
    bool _inputUp = false;
    bool _preparingJump = false;
    TutorialStates _tutorialState = TutorialStates::NONE;
    bool _powerupTutorialEnabled = false;
    AimSweep _aim;
    float _tutorialJumpAngle = 0.0f;
    float _autoJumpAngle = 0.0f;
    float _timeInvincible = 0.0f;
    float _timeIgnoreGroundCollisionAfterJump = 0.0f;
    float _timeObstacleInFrontWhileRolling = 0.0f;
    TextureScroll _currectScroll;
    Ref<TrajectoryLine> _trajectoryLine;
    Ref<Behaviour> _gameplayHUDController;
    Ref<TrackingSystem> _trackingSystem;
    // The last press went to a screen button.
    bool _pressOnUi = false;
    PlayerAim _aiming;
    PlayerTutorialHints _hints;
    PlayerPowerupPickup _pickup;
    PlayerContacts _contacts;

    // The member objects run their part of the player on it.
    friend class PlayerAim;
    friend class PlayerTutorialHints;
    friend class PlayerPowerupPickup;
    friend class PlayerContacts;
};

}  // namespace brickfall
