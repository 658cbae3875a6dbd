#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// Delivery order of the messenger's listeners: every High one first, then Normal, then Low.
enum class Priority : std::int32_t { High = 0, Normal = 1, Low = 2 };

template <>
struct EnumNames<Priority> {
    static constexpr std::pair<Priority, std::string_view> entries[] = {
        {Priority::High, "High"},
        {Priority::Normal, "Normal"},
        {Priority::Low, "Low"},
    };
};

}  // namespace brickfall
