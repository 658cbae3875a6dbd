#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/anim/TransformPose.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// Motions made from a formula instead of keys, over one pass of the clip (phase 0 to 1):
//   Spin      turns `amount` full turns about the axis (default up)
//   Bob       rises and falls `amount` units along the axis (default up), back at the end
//   ScaleIn   grows from nothing to the rest scale, overshooting a little
//   ScaleOut  shrinks from the rest scale to nothing
// and character poses, eased in over the pass and held at its end:
//   Tuck      squashes down by `amount` (0..1) and leans forward, rolled into a ball
//   Stretch   stretches up by `amount` (0..1), thinning, as in a leap
//   Lean      tilts `amount` degrees about the axis (default right)
//   Sway      rocks `amount` degrees either way about the axis (default forward), a dance
enum class MotionKind { Spin, Bob, ScaleIn, ScaleOut, Tuck, Stretch, Lean, Sway };

template <>
struct EnumNames<MotionKind> {
    static constexpr std::pair<MotionKind, std::string_view> entries[] = {
        {MotionKind::Spin, "Spin"},       {MotionKind::Bob, "Bob"},
        {MotionKind::ScaleIn, "ScaleIn"}, {MotionKind::ScaleOut, "ScaleOut"},
        {MotionKind::Tuck, "Tuck"},       {MotionKind::Stretch, "Stretch"},
        {MotionKind::Lean, "Lean"},       {MotionKind::Sway, "Sway"}};
};

struct ProceduralMotion {
    MotionKind kind = MotionKind::Spin;
    // The object below the animator ("" is its own object).
    std::string path;
    // Zero means the kind's own axis.
    glm::vec3 axis{0.0f};
    float amount = 1.0f;
    // Index into the controller's targets, set when the controller is resolved.
    int target = -1;

    TransformChannel channels() const;
    // Applies the motion at `phase` on top of what the pose holds.
    void Sample(float phase, TransformPose& pose) const;

    static void Describe(TypeBuilder<ProceduralMotion>& type) {
        type.Field("kind", &ProceduralMotion::kind)
            .Field("path", &ProceduralMotion::path)
            .Field("axis", &ProceduralMotion::axis)
            .Field("amount", &ProceduralMotion::amount);
    }

private:
    glm::vec3 AxisOr(glm::vec3 fallback) const;
};

}  // namespace brickfall
