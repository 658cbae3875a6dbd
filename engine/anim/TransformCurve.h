#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/TransformPose.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

enum class TransformProperty { Position, Rotation, Scale };

template <>
struct EnumNames<TransformProperty> {
    static constexpr std::pair<TransformProperty, std::string_view> entries[] = {
        {TransformProperty::Position, "Position"},
        {TransformProperty::Rotation, "Rotation"},
        {TransformProperty::Scale, "Scale"}};
};

// Keyframed local position, rotation (Euler degrees) or scale of the object at `path`
// below the animator ("" is the animator's own object), over the clip's seconds. An axis
// without keys keeps its rest value.
struct TransformCurve {
    std::string path;
    TransformProperty property = TransformProperty::Position;
    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;
    // Index into the controller's targets, set when the controller is resolved.
    int target = -1;
    // Set when resolved: no earlier rotation curve of the clip turns this target, so the
    // rotation this curve starts from is the target's rest rotation.
    bool startsFromRest = false;

    TransformChannel channel() const;
    // `restEuler`, when given, is the rest rotation already in Euler degrees; it spares
    // converting the rest rotation on every sample of a curve that starts from it.
    void Sample(float seconds, TransformPose& pose, const glm::vec3* restEuler = nullptr) const;
    // The time of the last key on any axis.
    float lastKeyTime() const;

    static void Describe(TypeBuilder<TransformCurve>& type) {
        type.Field("path", &TransformCurve::path)
            .Field("property", &TransformCurve::property)
            .Field("x", &TransformCurve::x)
            .Field("y", &TransformCurve::y)
            .Field("z", &TransformCurve::z);
    }
};

}  // namespace brickfall
