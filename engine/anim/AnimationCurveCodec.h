#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/FieldCodec.h"

namespace brickfall {

// A curve is a list of keys in time order: [time, value] keys join by straight lines,
// [time, value, inTangent, outTangent] keys set their slopes.
template <>
struct FieldCodec<AnimationCurve> : CopiedByValue<AnimationCurve> {
    static void Read(const nlohmann::json& data, AnimationCurve& value, ReadContext& context);
};

}  // namespace brickfall
