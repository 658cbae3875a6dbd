#pragma once

#include <vector>

#include "characters/CharacterController.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/RubberBandingSettingsBase.h"
#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionListener.h"
#include "engine/render/MeshRenderer.h"

namespace brickfall {

// A racer that jumps by itself: in a building's jump trigger it draws a jump angle around the
// building's recommended range, widened by the level's deviation and by rubber banding on its
// distance to the player, waits a random moment, tilts and jumps. Far from the player it can
// be hidden, and an unseen hit far behind skips the knock-down.
class BotController : public CharacterController, public CollisionListener {
public:
    enum class JumpStates { NONE = 0, WAIT = 1, SEEKING_ANGLE = 2, READY_TO_JUMP = 3 };

    static constexpr float kNoJumpAngle = -100.0f;
    static constexpr float kTutorialRollSpeed = 150.0f;
    static constexpr float kTutorialFirstJumpAngle = 70.0f;
    static constexpr float kTutorialJumpAngleMin = 50.0f;
    static constexpr float kFinishLineJumpAngle = 50.0f;
    // Shown from this far behind the player to this far ahead of it.
    static constexpr float kShownBehindPlayer = 10.0f;
    static constexpr float kShownAheadOfPlayer = 25.0f;
    // A hit further behind the player than this is out of the camera's sight.
    static constexpr float kUnseenHitDistance = 10.0f;

    // The angle a bot picks at a building, from the range [lo, hi] it was drawn from.
    struct JumpPlan {
        float angle = kNoJumpAngle;
        float lo = 0.0f;
        float hi = 0.0f;
        // The range closed up (a negative deviation): the mean angle, and the next hit of a
        // hidden bot is let through.
        bool ignoreNextCollision = false;
        // The angle lies outside the racer's jump limits: no jump, the bot rolls into it.
        bool cancelled = false;
    };
    // Draws the plan for a building's recommended range with this deviation; `draw` turns
    // [lo, hi] into a value.
    template <class Draw>
    static JumpPlan PlanAngle(float angleMin, float angleMax, float deviation,
                              glm::ivec2 jumpLimits, Draw&& draw);

    void SetRacePosition(int pos, bool isPlayer) override;
    void SetColor(const Color& surfaceColor, const Color& jointsColor);
    void SetAngleDeviation(float angle) { _angleDeviation = angle; }
    void SetJumpWaitDelay(float time) { _jumpWaitDelay = time; }
    void EnableTutorialMode();
    void SetVisibility(bool visible);
    void DisableHitOutsideCamera() { _hitOutsideCamera = false; }

    JumpStates jumpState() const { return _jumpStates; }
    float jumpAngle() const { return _jumpAngle; }
    float jumpWaitTime() const { return _jumpWaitTime; }
    float distanceToPlayer() const { return _distanceToPlayer; }
    bool tutorialMode() const { return _tutorialMode; }
    bool visible() const { return _visible; }
    bool ignoreNextCollision() const { return _ignoreNextCollision; }
    bool hitOutsideCamera() const { return _hitOutsideCamera; }

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<BotController>& type) {
        CharacterController::Describe(type);
        type.Field("_surfaceRenderer", &BotController::_surfaceRenderer)
            .Field("_jointsRenderer", &BotController::_jointsRenderer)
            .Field("_canToggleVisibility", &BotController::_canToggleVisibility)
            .Field("_angleDeviation", &BotController::_angleDeviation)
            .Field("_rubberbandingTimeBase", &BotController::_rubberbandingTimeBase);
    }

protected:
    void Awake() override;
    void Setup() override;
    void Update() override { UpdateCommon(); }
    void FixedUpdate() override;
    void LateUpdate() override { LateUpdateChar(); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void FixedUpdateRolling();
    void RubberBanding(float step);
    void CullVisibility();
    float PlayerZ() const;
    const RubberBandingSettingsBase::RubberBandingInfo* Band() const;
    void EnterJumpTrigger(Collider& trigger);
    void PlanJump(GameObject& trigger, const BuildingController& building);
    void PlanRubberBandedJump(const BuildingController& building);
    void LogPlan(const BuildingController& building, const JumpPlan& plan, float extra) const;
    void LeaveStar(GameObject& star);
    Coroutine PowerupPickup(PowerupType powerupType);
    void OnGroundContact(const Collision& collision, GameObject& ground);
    void OnObstacleContact(GameObject& contact);
    void OnHit(GameObject& contact, bool onFire, BuildingController* building);
    bool IsGround(const GameObject& object) const;

    Ref<MeshRenderer> _surfaceRenderer;
    Ref<MeshRenderer> _jointsRenderer;
    std::vector<Ref<GameObject>> _canToggleVisibility;
    BoundSettings<RubberBandingSettingsBase> _rubberBandingSettings;
    JumpStates _jumpStates = JumpStates::NONE;
    float _angleDeviation = 10.0f;
    float _jumpWaitTime = 0.0f;
    float _jumpWaitDelay = 0.0f;
    float _distanceToPlayer = 0.0f;
    float _rubberbandingTimeBase = 1.0f;
    float _rubberbandingTime = 1.0f;
    float _jumpAngle = kNoJumpAngle;
    bool _tutorialMode = false;
    bool _tutorialFirstJump = false;
    bool _hitOutsideCamera = false;
    bool _visible = true;
    bool _ignoreNextCollision = false;
    bool _retiltedForJump = false;
    bool _canChangeVisibility = true;
};

template <class Draw>
BotController::JumpPlan BotController::PlanAngle(float angleMin, float angleMax, float deviation,
                                                 glm::ivec2 jumpLimits, Draw&& draw) {
    JumpPlan plan;
    plan.lo = angleMin - deviation;
    plan.hi = angleMax + deviation;
    if (plan.lo >= plan.hi) {
        plan.angle = (angleMin + angleMax) * 0.5f;
        plan.ignoreNextCollision = true;
        return plan;
    }
    plan.angle = draw(plan.lo, plan.hi);
    plan.cancelled = plan.angle <= static_cast<float>(jumpLimits.x) ||
                     plan.angle >= static_cast<float>(jumpLimits.y);
    return plan;
}

}  // namespace brickfall
