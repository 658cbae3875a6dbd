#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// The type an environment tile records; its order differs from EnvironmentType2.
enum class EnvironmentType : int {
    RANDOM_NOHOLES = 0,
    DOWN = 1,
    FLAT = 2,
    UP = 3,
    HOLE = 4,
};

template <>
struct EnumNames<EnvironmentType> {
    static constexpr std::pair<EnvironmentType, std::string_view> entries[] = {
        {EnvironmentType::RANDOM_NOHOLES, "RANDOM_NOHOLES"},
        {EnvironmentType::DOWN, "DOWN"},
        {EnvironmentType::FLAT, "FLAT"},
        {EnvironmentType::UP, "UP"},
        {EnvironmentType::HOLE, "HOLE"},
    };
};

}  // namespace brickfall
