/*
 * Defines three haptic strengths and pairs each with its text name.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// The strength a haptic pattern serves.
enum class HapticDuration : int {
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

template <>
struct EnumNames<HapticDuration> {
    // A new strength needs its own row here, as nothing ties the length of this table to the enum.
    static constexpr std::pair<HapticDuration, std::string_view> entries[] = {
        {HapticDuration::Light, "Light"},
        {HapticDuration::Medium, "Medium"},
        {HapticDuration::Heavy, "Heavy"},
    };
};

}  // namespace brickfall
