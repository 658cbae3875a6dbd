#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace brickfall {

class Engine;

// What a player may switch off, each on until switched off.
enum class PlayerOption { Sound, Music, Haptics, ScreenShake };

template <>
struct EnumNames<PlayerOption> {
    static constexpr std::pair<PlayerOption, std::string_view> entries[] = {
        {PlayerOption::Sound, "Sound"},
        {PlayerOption::Music, "Music"},
        {PlayerOption::Haptics, "Haptics"},
        {PlayerOption::ScreenShake, "ScreenShake"},
    };
};

// The player's switches, kept in the preference store (as 1 or 0 under "option_" and the
// option's name) so they survive a restart. Sound and music are applied to the audio
// service at once; haptics and screen shake are read where their pulses and shakes start.
class PlayerOptions {
public:
    static bool IsOn(Engine& engine, PlayerOption option);
    // Stores and saves the switch, and applies it.
    static void Set(Engine& engine, PlayerOption option, bool on);
    // The stored sound and music switches, onto the audio service (at start-up).
    static void ApplyAudio(Engine& engine);

private:
    static std::string KeyOf(PlayerOption option);
};

}  // namespace brickfall
