#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

// The kinds of pulse the haptics service plays, numbered as designer data stores them.
enum class HapticPulse : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

template <>
struct EnumNames<HapticPulse> {
    static constexpr std::pair<HapticPulse, std::string_view> entries[] = {
        {HapticPulse::Selection, "Selection"},     {HapticPulse::Success, "Success"},
        {HapticPulse::Warning, "Warning"},         {HapticPulse::Failure, "Failure"},
        {HapticPulse::LightImpact, "LightImpact"}, {HapticPulse::MediumImpact, "MediumImpact"},
        {HapticPulse::HeavyImpact, "HeavyImpact"}, {HapticPulse::None, "None"},
    };
};

}  // namespace brickfall
