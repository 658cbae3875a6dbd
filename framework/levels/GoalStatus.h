/*
 * Names the three statuses a goal can have, with fixed values.
 */
#pragma once

#include <cstdint>

namespace brickfall::levels {

enum class GoalStatus : std::int32_t {
    Playing = 0,
    Success = 1,
    Fail = 2,
};

}  // namespace brickfall::levels
