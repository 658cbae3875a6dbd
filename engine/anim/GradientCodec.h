#pragma once

#include "engine/anim/Gradient.h"
#include "engine/assets/FieldCodec.h"

namespace brickfall {

// {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...]}; either list may be
// left out (white, opaque).
template <>
struct FieldCodec<Gradient> : CopiedByValue<Gradient> {
    static void Read(const nlohmann::json& data, Gradient& value, ReadContext& context);
};

}  // namespace brickfall
