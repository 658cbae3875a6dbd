#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace brickfall {

class Engine;
class EventLog;
class Time;

// One sound to start. A sound with a position is heard from the listener: quieter with
// distance (half as loud at `falloff` metres) and panned to its side.
struct SoundRequest {
    std::string_view name;
    std::shared_ptr<const SoundClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::optional<glm::vec3> position = std::nullopt;
    float falloff = 20.0f;
};

// The audio service: one mixer, the listener, the loaded clips, and the event log entry of
// every sound and music started, so what was heard can be read back. With a sound card the
// mixer plays in real time on SDL's audio thread; without one (headless runs, tests, a
// machine with no audio) it runs on the game's clock instead, each frame mixing that
// frame's share of samples and dropping them, so sounds still end when they should.
class Audio {
public:
    using VoiceId = Mixer::VoiceId;

    Audio(EventLog& log, const Time& time, bool useSoundCard);
    // The window's game: on the sound card when one opens. Also adds the clock that runs a
    // silent mixer frame by frame.
    static Audio& Install(Engine& engine, bool useSoundCard);
    // The engine's service; made silent (on the game's clock) when none was installed.
    static Audio& Of(Engine& engine);

    // Mixes `seconds` of samples when no sound card plays them.
    void Advance(float seconds);

    // Loaded once per path; a missing or broken file logs one error and stays silent.
    std::shared_ptr<const SoundClip> Load(const std::filesystem::path& path);

    VoiceId Play(const SoundRequest& request);
    // Follows a playing (looping) sound: its volume, pitch and place.
    bool Change(VoiceId voice, const SoundRequest& request);
    void Stop(VoiceId voice);

    void PlayMusic(std::string_view name, std::shared_ptr<const SoundClip> clip, float volume);
    void SetMusicVolume(float volume);

    void SetListener(const glm::vec3& position, const glm::vec3& right);
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    // Slow motion muffles the effects (0 opens the filter again) and lowers them.
    void SetEffectsCutoff(float hertz);
    void SetEffectsPitch(float pitch);

    bool hasDevice() const { return _device && _device->isOpen(); }
    // For tests and benchmarks that pull samples themselves; do not use while a device runs.
    Mixer& mixer() { return _mixer; }

private:
    VoiceSettings SettingsFor(const SoundRequest& request) const;
    void WithMixer(const std::function<void(Mixer&)>& change);

    EventLog& _log;
    const Time& _time;
    Mixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    double _unmixedSamples = 0.0;
    glm::vec3 _listenerPosition{0.0f};
    glm::vec3 _listenerRight{1.0f, 0.0f, 0.0f};
    std::map<std::filesystem::path, std::shared_ptr<const SoundClip>> _clips;
};

}  // namespace brickfall
