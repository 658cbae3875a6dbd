/*
 * Lists the tile shapes with their names. Only UP and HOLE have the same number as in
 * EnvironmentType: DOWN is 2 here and 1 there, so casting between the two enums would pick wrong
 * shapes.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// The shape of an environment tile to place.
enum class EnvironmentType2 : int {
    FLAT = 0,
    FLAT_SHORT = 1,
    DOWN = 2,
    UP = 3,
    HOLE = 4,
};

template <>
struct EnumNames<EnvironmentType2> {
    static constexpr std::pair<EnvironmentType2, std::string_view> entries[] = {
        {EnvironmentType2::FLAT, "FLAT"}, {EnvironmentType2::FLAT_SHORT, "FLAT_SHORT"},
        {EnvironmentType2::DOWN, "DOWN"}, {EnvironmentType2::UP, "UP"},
        {EnvironmentType2::HOLE, "HOLE"},
    };
};

}  // namespace brickfall
