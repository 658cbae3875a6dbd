#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "data/settings/SettingsSystem.h"
#include "data/sound/SoundSettingsBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"

namespace brickfall {

// Plays the designer's sound cues and zone music through the audio service. A cue the
// settings do not name is one error and silence.
class SoundSystem : public SettingsSystem<SoundSettingsBase> {
public:
    using VoiceId = Audio::VoiceId;
    static constexpr std::uint32_t kRandomStream = 3;
    // Interface cues draw their pitch from a stream of their own, so a press on a menu never
    // changes what a race draws from the stream the effects share with the stars.
    static constexpr std::uint32_t kInterfaceRandomStream = 15;
    // Played for every button press, whichever screen the button is on.
    static constexpr std::string_view kButtonClickCue = "ui_click";

    // None when the bootstrap scene has no sound system.
    static SoundSystem* Of(Engine& engine) {
        return ServiceLocator::GetSystem<SoundSystem>(engine);
    }

    // Plays a cue through the engine's sound system, if the game has one.
    static void PlayCue(Engine& engine, std::string_view cue,
                        std::optional<glm::vec3> position = std::nullopt);
    // Sets the zone's music going and whether it is ducked, if the game has a sound system.
    static void MusicFor(Engine& engine, ZoningType zone);
    static void DuckMusic(Engine& engine, bool ducked);

    // `position` places a placed cue in the world; the scales multiply the cue's own volume
    // and pitch (an impact's strength, a roll's speed).
    VoiceId Play(std::string_view cue, std::optional<glm::vec3> position = std::nullopt,
                 float volumeScale = 1.0f, float pitchScale = 1.0f);
    // A cue of the interface: unplaced, at its own volume, its pitch from its own stream.
    VoiceId PlayInterface(std::string_view cue);
    // Keeps a looping cue following its source; false once its voice is gone.
    bool Follow(VoiceId voice, std::string_view cue, std::optional<glm::vec3> position,
                float volumeScale, float pitchScale);
    void Stop(VoiceId voice);

    // A zone whose track is already playing keeps it going.
    void PlayMusicFor(ZoningType zone);
    // Under the end screen the music steps back.
    void DuckMusic(bool ducked);
    // Slow motion muffles the effects.
    void MuffleEffects(bool muffled);

    static void Describe(TypeBuilder<SoundSystem>& type) { SettingsSystem::Describe(type); }

protected:
    // The player's sound and music switches hold from the first frame; from then on every
    // button press clicks.
    void Awake() override;

private:
    struct Prepared {
        SoundRequest request;
        bool found = false;
    };
    Prepared Prepare(std::string_view cue, std::optional<glm::vec3> position, float volumeScale,
                     float pitchScale, Random* pitchDraw);
    std::shared_ptr<const SoundClip> ClipAt(const std::string& file);

    std::set<std::string, std::less<>> _reportedCues;
    // Each cue's clip by its file, as the audio gave it: every racer's rolling sound is
    // followed each frame, and a lookup of the full path compared it part by part.
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> _clipsByFile;
    std::string _musicFile;
    float _musicVolume = 0.0f;
};

}  // namespace brickfall
