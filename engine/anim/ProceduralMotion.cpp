/*
 * Layers one motion onto a pose: Sample turns a phase into a turn, offset or scale on top of what
 * the pose already holds, so calling it again on the same pose accumulates. The channels method
 * reports what Sample writes for each kind, so the two switches must change together.
 */
#include "engine/anim/ProceduralMotion.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Ease.h"

namespace brickfall {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// How far a tucked body leans forward, in degrees, at full depth.
constexpr float kTuckLeanDegrees = 30.0f;

glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

glm::vec3 ProceduralMotion::AxisOr(glm::vec3 fallback) const {
    // A zero axis has no direction to normalize, hence the fallback. Otherwise its length is
    // discarded, so `amount` alone sets the size.
    return glm::length(axis) > 0.0f ? glm::normalize(axis) : fallback;
}

TransformChannel ProceduralMotion::channels() const {
    switch (kind) {
        case MotionKind::Bob:
            return kPositionChannel;
        case MotionKind::ScaleIn:
        case MotionKind::ScaleOut:
        case MotionKind::Stretch:
            return kScaleChannel;
        case MotionKind::Tuck:
            // Combining the flags yields an integer, which needs the cast back.
            return static_cast<TransformChannel>(kScaleChannel | kRotationChannel);
        case MotionKind::Spin:
        case MotionKind::Lean:
        case MotionKind::Sway:
            return kRotationChannel;
    }
    return kRotationChannel;
}

void ProceduralMotion::Sample(float phase, TransformPose& pose) const {
    // Runs from 0 to 1 with a soft start and stop, so Tuck, Stretch and Lean end at full depth and
    // do not return.
    const float settled = ApplyEase(Ease::InOutSine, phase);
    switch (kind) {
        case MotionKind::Spin:
            // Here `amount` counts full turns: 0.5 reaches 180 degrees at phase 1. Multiplying on
            // the right turns about the pose's own axes.
            pose.rotation = pose.rotation * Turn(360.0f * amount * phase, AxisOr({0, 1, 0}));
            break;
        case MotionKind::Bob:
            // Half of 1 - cos goes 0, 1, 0, so the offset peaks at `amount` at phase 0.5 and a
            // repeat joins without a jump.
            pose.position += AxisOr({0, 1, 0}) * amount * 0.5f * (1.0f - std::cos(kTau * phase));
            break;
        case MotionKind::ScaleIn:
            // Overshoots before settling: about 1.088 times the scale at phase 0.5, then 1.
            pose.scale *= ApplyEase(Ease::OutBack, phase);
            break;
        case MotionKind::ScaleOut:
            pose.scale *= 1.0f - ApplyEase(Ease::InQuad, phase);
            break;
        case MotionKind::Tuck:
            // With amount 0.4 at phase 1, height becomes 0.6 and each side 1.1.
            pose.scale *= glm::vec3(1.0f + 0.25f * amount * settled, 1.0f - amount * settled,
                                    1.0f + 0.25f * amount * settled);
            pose.rotation = pose.rotation * Turn(kTuckLeanDegrees * amount * settled, {1, 0, 0});
            break;
        case MotionKind::Stretch:
            // The reverse of a tuck: amount 0.2 ends at height 1.2 and sides 0.9.
            pose.scale *= glm::vec3(1.0f - 0.5f * amount * settled, 1.0f + amount * settled,
                                    1.0f - 0.5f * amount * settled);
            break;
        case MotionKind::Lean:
            pose.rotation = pose.rotation * Turn(amount * settled, AxisOr({1, 0, 0}));
            break;
        case MotionKind::Sway:
            // Swings `amount` degrees each way, at phases 0.25 and 0.75, and is back at zero at
            // both ends.
            pose.rotation =
                pose.rotation * Turn(amount * std::sin(kTau * phase), AxisOr({0, 0, 1}));
            break;
    }
}

}  // namespace brickfall
