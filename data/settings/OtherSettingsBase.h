/*
 * Gathers general gameplay tuning in one record whose initializers double as the code defaults.
 * Describe ties each member to a text key, through which designer data replaces the default. Most
 * values are public and read directly; the three private ones go through accessors, and only the
 * optimization flag has a setter. When the asset is missing, readers that fall back on a
 * default-made object get the numbers written here, so changing an initializer changes the game in
 * that case too.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// General tuning: movement, aiming, colliders, start grid, transitions, slow motion, shake,
// camera, on-fire levels and the bots' colours. The three underscore fields are designer
// data that game code only reads.
class OtherSettingsBase {
public:
    // Speeds for one entry of onFireData. An entry that sets neither gets 150 and 1.
    struct OnFireData {
        float rollSpeed = 150.0f;
        float animationSpeed = 1.0f;
        static void Describe(TypeBuilder<OnFireData>& type) {
            type.Field("rollSpeed", &OnFireData::rollSpeed)
                .Field("animationSpeed", &OnFireData::animationSpeed);
        }
    };

    bool isDebugMode() const { return _isDebugMode; }
    bool optimizationMode() const { return _optimizationMode; }
    // Changes the flag on this object, so the next OptimizationRequested call bound to the same
    // asset sees it; decisions already taken from the old value are not revisited here.
    void SetOptimizationMode(bool on) { _optimizationMode = on; }
    int initialLevelId() const { return _initialLevelId; }

    // Whole numbers, with the lower bound in x and the upper in y; nothing here enforces that
    // order.
    glm::ivec2 minMaxRotationJump{5, 75};
    float airSlerpSpeed = 10.0f;
    glm::vec3 spawnDistanceFromHoles{0.0f, -3.5f, -12.0f};
    // The sign is part of the value: it is negative by default, so a positive entry in the data
    // reverses it.
    float slowmoVisualRollbackBackwardsFactor = -700.0f;
    float jumpForce = 9.15f;
    float playerAimingSpeed = 1.0f;
    // Has no initializer here, like the gradients and colours below, so its default is whatever
    // its own type constructs.
    AnimationCurve playerAimCurve;
    float trajectoryDrawDistance = 1.0f;
    float trajectoryWidth = 0.15f;
    Gradient successTrajectoryGradient;
    Gradient failTrajectoryGradient;
    // The rolling shape is low and wide, with a height of exactly twice the radius: 2 * 0.35 =
    // 0.7. Change the two together to keep that proportion.
    float rollCapsuleRadius = 0.35f;
    float rollCapsuleHeight = 0.7f;
    glm::vec3 rollCapsuleOffset{0.0f};
    // The jumping shape is slimmer and taller than the rolling one, 0.15 by 1.5 against 0.35 by
    // 0.7, and its offset is raised by 0.35 along y where the rolling one has none.
    float jumpCapsuleRadius = 0.15f;
    float jumpCapsuleHeight = 1.5f;
    glm::vec3 jumpCapsuleOffset{0.0f, 0.35f, 0.0f};
    float additionalCollisionHitDistance = 0.1f;
    float velocityReductionOnHit = 0.5f;
    float distanceBetweenPlayers = 1.8f;
    float countDownTime = 3.0f;
    glm::vec3 initialEnvironmentTilePosition{0.0f, 0.0f, -0.5f};
    // The key in Describe has the same spelling. Correcting it there as well would stop existing
    // data from matching, so the data would have to change with it.
    float intialObstalceDistance = 8.0f;
    float obstacleDistanceFromSlopeOrHole = 7.0f;
    float transitionTimeGameplayCamTransition = 1.0f;
    float transitionTimeCamTransitionEnd = 5.0f;
    float slowdownFactor = 0.175f;
    // Separate from slowdownFactor, so the tutorial can be tuned alone; its default is 0 against
    // 0.175.
    float tutorialSlowdownFactor = 0.0f;
    float slowdownFadeOutLength = 0.2f;
    float shakeIntensity = 0.1f;
    float shakeDuration = 0.33f;
    float camFollowVelocity = 3.0f;
    // Empty in the code defaults, so a reader has to cope with having no entry before it indexes
    // by any level.
    std::vector<OnFireData> onFireData;
    Color botsSurfaceColor;
    Color botsJointsColor;

    // A new member has to be added here as well, or designer data can't set it and it keeps its
    // initializer. The keys are plain strings, so renaming a member leaves the data format alone
    // as long as its key stays. As a member function it can also register the private fields. No
    // field here is given FieldLimits, unlike the piece count of generated levels.
    static void Describe(TypeBuilder<OtherSettingsBase>& type) {
        type.Field("_isDebugMode", &OtherSettingsBase::_isDebugMode)
            .Field("_optimizationMode", &OtherSettingsBase::_optimizationMode)
            .Field("_initialLevelId", &OtherSettingsBase::_initialLevelId)
            .Field("minMaxRotationJump", &OtherSettingsBase::minMaxRotationJump)
            .Field("airSlerpSpeed", &OtherSettingsBase::airSlerpSpeed)
            .Field("spawnDistanceFromHoles", &OtherSettingsBase::spawnDistanceFromHoles)
            .Field("slowmoVisualRollbackBackwardsFactor",
                   &OtherSettingsBase::slowmoVisualRollbackBackwardsFactor)
            .Field("jumpForce", &OtherSettingsBase::jumpForce)
            .Field("playerAimingSpeed", &OtherSettingsBase::playerAimingSpeed)
            .Field("playerAimCurve", &OtherSettingsBase::playerAimCurve)
            .Field("trajectoryDrawDistance", &OtherSettingsBase::trajectoryDrawDistance)
            .Field("trajectoryWidth", &OtherSettingsBase::trajectoryWidth)
            .Field("successTrajectoryGradient", &OtherSettingsBase::successTrajectoryGradient)
            .Field("failTrajectoryGradient", &OtherSettingsBase::failTrajectoryGradient)
            .Field("rollCapsuleRadius", &OtherSettingsBase::rollCapsuleRadius)
            .Field("rollCapsuleHeight", &OtherSettingsBase::rollCapsuleHeight)
            .Field("rollCapsuleOffset", &OtherSettingsBase::rollCapsuleOffset)
            .Field("jumpCapsuleRadius", &OtherSettingsBase::jumpCapsuleRadius)
            .Field("jumpCapsuleHeight", &OtherSettingsBase::jumpCapsuleHeight)
            .Field("jumpCapsuleOffset", &OtherSettingsBase::jumpCapsuleOffset)
            .Field("additionalCollisionHitDistance",
                   &OtherSettingsBase::additionalCollisionHitDistance)
            .Field("velocityReductionOnHit", &OtherSettingsBase::velocityReductionOnHit)
            .Field("distanceBetweenPlayers", &OtherSettingsBase::distanceBetweenPlayers)
            .Field("countDownTime", &OtherSettingsBase::countDownTime)
            .Field("initialEnvironmentTilePosition",
                   &OtherSettingsBase::initialEnvironmentTilePosition)
            .Field("intialObstalceDistance", &OtherSettingsBase::intialObstalceDistance)
            .Field("obstacleDistanceFromSlopeOrHole",
                   &OtherSettingsBase::obstacleDistanceFromSlopeOrHole)
            .Field("transitionTimeGameplayCamTransition",
                   &OtherSettingsBase::transitionTimeGameplayCamTransition)
            .Field("transitionTimeCamTransitionEnd",
                   &OtherSettingsBase::transitionTimeCamTransitionEnd)
            .Field("slowdownFactor", &OtherSettingsBase::slowdownFactor)
            .Field("tutorialSlowdownFactor", &OtherSettingsBase::tutorialSlowdownFactor)
            .Field("slowdownFadeOutLength", &OtherSettingsBase::slowdownFadeOutLength)
            .Field("shakeIntensity", &OtherSettingsBase::shakeIntensity)
            .Field("shakeDuration", &OtherSettingsBase::shakeDuration)
            .Field("camFollowVelocity", &OtherSettingsBase::camFollowVelocity)
            .Field("onFireData", &OtherSettingsBase::onFireData)
            .Field("botsSurfaceColor", &OtherSettingsBase::botsSurfaceColor)
            .Field("botsJointsColor", &OtherSettingsBase::botsJointsColor);
    }

private:
    bool _isDebugMode = false;
    // True applies only once an asset is loaded: OptimizationRequested tests loaded() first, so
    // running on code defaults does not switch optimization on.
    bool _optimizationMode = true;
    int _initialLevelId = 1;
};

}  // namespace brickfall
