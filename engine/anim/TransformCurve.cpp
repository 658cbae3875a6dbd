/*
 * Samples a keyed position, rotation or scale into a TransformPose, writing that one part and
 * leaving the other two alone. Sample picks the part by property, and Keyed lays the values of the
 * axes that have keys over what it was given.
 */
#include "engine/anim/TransformCurve.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace brickfall {
namespace {

glm::vec3 Keyed(const TransformCurve& curve, float seconds, glm::vec3 rest) {
    const AnimationCurve* axes[] = {&curve.x, &curve.y, &curve.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Evaluating only axes with keys lets a curve keyed on y alone turn {1, 2, 3} into {1, y,
        // 3}.
        if (!axes[axis]->keys().empty()) {
            rest[axis] = axes[axis]->Evaluate(seconds);
        }
    }
    return rest;
}

}  // namespace

TransformChannel TransformCurve::channel() const {
    switch (property) {
        case TransformProperty::Position:
            return kPositionChannel;
        case TransformProperty::Rotation:
            return kRotationChannel;
        case TransformProperty::Scale:
            return kScaleChannel;
    }
    return kPositionChannel;
}

void TransformCurve::Sample(float seconds, TransformPose& pose, const glm::vec3* restEuler) const {
    switch (property) {
        case TransformProperty::Position:
            pose.position = Keyed(*this, seconds, pose.position);
            break;
        case TransformProperty::Rotation: {
            // Keys are in Euler degrees, so the quaternion is converted there and back; unkeyed
            // axes keep the angles of `from`.
            const glm::vec3 from =
                startsFromRest && restEuler ? *restEuler : Transform::ToEuler(pose.rotation);
            pose.rotation = Transform::Euler(Keyed(*this, seconds, from));
            break;
        }
        case TransformProperty::Scale:
            pose.scale = Keyed(*this, seconds, pose.scale);
            break;
    }
}

float TransformCurve::lastKeyTime() const {
    // Stays 0 for a curve without keys.
    float last = 0.0f;
    for (const AnimationCurve* axis : {&x, &y, &z}) {
        if (!axis->keys().empty()) {
            last = std::max(last, axis->keys().back().time);
        }
    }
    return last;
}

}  // namespace brickfall
