/*
 * Pairs the cheering kind with its name in a table; a new kind needs a line in both.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// Kinds of cheering text.
enum class CheeringType : int {
    NOTHING = 0,
};

template <>
struct EnumNames<CheeringType> {
    static constexpr std::pair<CheeringType, std::string_view> entries[] = {
        {CheeringType::NOTHING, "NOTHING"},
    };
};

}  // namespace brickfall
