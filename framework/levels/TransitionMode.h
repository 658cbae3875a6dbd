#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall::levels {

// What hides a template level's swap: a frozen capture of the screen, or a fade.
enum class TransitionMode : std::int32_t {
    ScreenShot = 0,
    Fade = 1,
};

}  // namespace brickfall::levels

namespace brickfall {

template <>
struct EnumNames<levels::TransitionMode> {
    static constexpr std::pair<levels::TransitionMode, std::string_view> entries[] = {
        {levels::TransitionMode::ScreenShot, "ScreenShot"},
        {levels::TransitionMode::Fade, "Fade"},
    };
};

}  // namespace brickfall
