/*
 * Reads and writes the switches straight from the preference store with no copy in memory, so each
 * reader sees the latest stored value.
 */
#include "data/player/PlayerOptions.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"

namespace brickfall {

bool PlayerOptions::IsOn(Engine& engine, PlayerOption option) {
    // The default of 1 makes a switch that was never stored read as on.
    return PlatformServices::PreferencesOf(engine).GetInt(KeyOf(option), 1) != 0;
}

void PlayerOptions::Set(Engine& engine, PlayerOption option, bool on) {
    PreferenceStore& preferences = PlatformServices::PreferencesOf(engine);
    preferences.SetInt(KeyOf(option), on ? 1 : 0);
    preferences.Save();
    // Runs for any option; for haptics and screen shake it just sets the same audio state again.
    ApplyAudio(engine);
}

void PlayerOptions::ApplyAudio(Engine& engine) {
    Audio& audio = Audio::Of(engine);
    audio.SetSoundOn(IsOn(engine, PlayerOption::Sound));
    audio.SetMusicOn(IsOn(engine, PlayerOption::Music));
}

std::string PlayerOptions::KeyOf(PlayerOption option) {
    // Built from the enum's name, so renaming an entry there would lose the stored choice.
    return "option_" + std::string(EnumName(option));
}

}  // namespace brickfall
