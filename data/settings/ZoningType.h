/*
 * Numbers the zone looks and pairs each with its text for EnumNames.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// A zone's look family.
enum class ZoningType : int {
    CITY = 0,
    DESERT = 1,
    FOREST = 2,
    ABSTRACT = 3,
    CASTLE = 4,
    MOUNTAIN = 5,
    BEACH = 6,
};

// A look added to the enum needs its own entry here, as the table is not derived from it.
template <>
struct EnumNames<ZoningType> {
    static constexpr std::pair<ZoningType, std::string_view> entries[] = {
        {ZoningType::CITY, "CITY"},     {ZoningType::DESERT, "DESERT"},
        {ZoningType::FOREST, "FOREST"}, {ZoningType::ABSTRACT, "ABSTRACT"},
        {ZoningType::CASTLE, "CASTLE"}, {ZoningType::MOUNTAIN, "MOUNTAIN"},
        {ZoningType::BEACH, "BEACH"},
    };
};

}  // namespace brickfall
