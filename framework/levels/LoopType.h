#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

// The level loaders live in their own namespace: the engine's tweens already have a
// LoopType of their own in brickfall.
namespace brickfall::levels {

// How level numbers past the last level map onto levels.
enum class LoopType : std::int32_t {
    NONE = 0,
    LOOP = 1,
    LOOP_BAGS = 2,
};

}  // namespace brickfall::levels

namespace brickfall {

template <>
struct EnumNames<levels::LoopType> {
    static constexpr std::pair<levels::LoopType, std::string_view> entries[] = {
        {levels::LoopType::NONE, "NONE"},
        {levels::LoopType::LOOP, "LOOP"},
        {levels::LoopType::LOOP_BAGS, "LOOP_BAGS"},
    };
};

}  // namespace brickfall
