/*
 * Gives each powerup, and the absence of one, a fixed number and a text name.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// What a star grants.
enum class PowerupType : int {
    // Zero, so a value-initialized PowerupType means no powerup.
    NONE = 0,
    ROLL = 1,
    JETPACK = 2,
    BOULDER = 3,
    FREEZE = 4,
    HIT_BAR = 5,
};

template <>
struct EnumNames<PowerupType> {
    // Names are matched to values by pair, not by position, but a new powerup still needs its own
    // row.
    static constexpr std::pair<PowerupType, std::string_view> entries[] = {
        {PowerupType::NONE, "NONE"},       {PowerupType::ROLL, "ROLL"},
        {PowerupType::JETPACK, "JETPACK"}, {PowerupType::BOULDER, "BOULDER"},
        {PowerupType::FREEZE, "FREEZE"},   {PowerupType::HIT_BAR, "HIT_BAR"},
    };
};

}  // namespace brickfall
