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

    TransformChannel channel() const;
    void Sample(float seconds, TransformPose& pose) const;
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
