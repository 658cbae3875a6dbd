/*
 * Lists the chunk kinds with fixed numbers and a table of their names; a new kind needs a line in
 * both.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// Kinds of obstacle chunk; designer records only.
enum class ChunkType : int {
    // The written numbers keep each kind's value when lines are moved or inserted, so new kinds
    // can go anywhere with an unused number.
    RANDOM = 0,
    JUMP_HIGH = 1,
    JUMP_FAR = 2,
    JUMP_THROUGH = 3,
    INTERIOR = 4,
    ROLLING = 5,
    MOVING = 6,
    SPINNING = 7,
};

template <>
struct EnumNames<ChunkType> {
    static constexpr std::pair<ChunkType, std::string_view> entries[] = {
        {ChunkType::RANDOM, "RANDOM"},     {ChunkType::JUMP_HIGH, "JUMP_HIGH"},
        {ChunkType::JUMP_FAR, "JUMP_FAR"}, {ChunkType::JUMP_THROUGH, "JUMP_THROUGH"},
        {ChunkType::INTERIOR, "INTERIOR"}, {ChunkType::ROLLING, "ROLLING"},
        {ChunkType::MOVING, "MOVING"},     {ChunkType::SPINNING, "SPINNING"},
    };
};

}  // namespace brickfall
