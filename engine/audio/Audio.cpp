/*
 * Turns sound requests into voice settings and hands them to one mixer, which runs with or without
 * a sound card. Every change to the mixer goes through WithMixer, which picks the route for the
 * case at hand. Without a device, AudioClock moves the mixer on each frame through Advance, so
 * voices progress though nothing is heard. Starting a sound or music also appends an entry to the
 * event log.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/platform/EventLog.h"

namespace brickfall {

namespace {

// A sound straight to one side still reaches the other ear a little.
constexpr float kMaxPan = 0.8f;

}  // namespace

namespace {

// Runs the silent mixer once per frame, on the frame's real (unscaled) time.
class AudioClock final : public EngineModule {
public:
    void OnRender(Engine& engine) override {
        Audio::Of(engine).Advance(engine.time().unscaledDeltaTime());
    }
};

}  // namespace

Audio::Audio(EventLog& log, const Time& time, bool useSoundCard) : _log(log), _time(time) {
    if (useSoundCard) {
        _device = std::make_unique<AudioDevice>(_mixer);
    }
}

Audio& Audio::Install(Engine& engine, bool useSoundCard) {
    Audio& audio =
        engine.services().Emplace<Audio>(EventLog::Of(engine), engine.time(), useSoundCard);
    // The clock is added in both cases; Advance returns at once when there is a device.
    engine.AddModule(std::make_unique<AudioClock>());
    return audio;
}

Audio& Audio::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    if (Audio* audio = services.Find<Audio>()) {
        return *audio;
    }
    // An engine without an installed Audio gets a silent one on first use. No clock is added here,
    // so its mixer moves only when Advance is called.
    return services.Emplace<Audio>(EventLog::Of(engine), engine.time(), false);
}

void Audio::Advance(float seconds) {
    if (hasDevice()) {
        return;
    }
    // Frames rarely last a whole number of samples, so the fraction is carried over: with 735.6
    // samples due, 735 are skipped and 0.6 waits for the next call. Dropping it would make the
    // silent mixer run slow.
    _unmixedSamples += static_cast<double>(seconds) * SoundClip::kSampleRate;
    const auto frames = static_cast<std::size_t>(_unmixedSamples);
    _unmixedSamples -= static_cast<double>(frames);
    _mixer.Skip(frames);
}

// The change must have run by the time this returns: Play and Change pass lambdas that write to
// their locals and read the result right after.
void Audio::WithMixer(const std::function<void(Mixer&)>& change) {
    if (hasDevice()) {
        _device->WithMixer(change);
    } else {
        change(_mixer);
    }
}

std::shared_ptr<const SoundClip> Audio::Load(const std::filesystem::path& path) {
    const auto known = _clips.find(path);
    if (known != _clips.end()) {
        return known->second;
    }
    std::string error;
    std::shared_ptr<const SoundClip> clip = SoundClip::LoadWav(path, error);
    if (!clip) {
        Log::Error(error, nullptr, "audio");
    }
    // A failed load is kept as null too, so a bad file is read and logged once, and later calls
    // for that path return null straight away.
    _clips.emplace(path, clip);
    return clip;
}

Audio::VoiceId Audio::Play(const SoundRequest& request) {
    const VoiceSettings settings = SettingsFor(request);
    VoiceId voice = Mixer::kNoVoice;
    WithMixer([&](Mixer& mixer) { voice = mixer.Play(request.clip, settings); });
    // Logged even when the mixer gave no voice; the "voice" entry tells the two cases apart.
    _log.Append({{"service", "audio"},
                 {"call", "Play"},
                 {"sound", request.name},
                 {"volume", EventLog::Short(settings.volume)},
                 {"pitch", EventLog::Short(settings.pitch)},
                 {"loop", settings.loop},
                 {"voice", voice != Mixer::kNoVoice},
                 {"frame", _time.frameCount()}});
    return voice;
}

bool Audio::Change(VoiceId voice, const SoundRequest& request) {
    // Settings are worked out afresh from the listener's present place, so a moving sound, or one
    // heard by a moving listener, needs repeated calls to keep its volume and pan right.
    const VoiceSettings settings = SettingsFor(request);
    bool playing = false;
    WithMixer([&](Mixer& mixer) { playing = mixer.Change(voice, settings); });
    return playing;
}

void Audio::Stop(VoiceId voice) {
    WithMixer([&](Mixer& mixer) { mixer.Stop(voice); });
}

void Audio::PlayMusic(std::string_view name, std::shared_ptr<const SoundClip> clip, float volume) {
    WithMixer([&](Mixer& mixer) { mixer.PlayMusic(clip, volume); });
    _log.Append({{"service", "audio"},
                 {"call", "PlayMusic"},
                 {"music", name},
                 {"volume", EventLog::Short(volume)},
                 {"frame", _time.frameCount()}});
}

void Audio::SetMusicVolume(float volume) {
    WithMixer([&](Mixer& mixer) { mixer.SetMusicVolume(volume); });
}

void Audio::SetListener(const glm::vec3& position, const glm::vec3& right) {
    _listenerPosition = position;
    // Unit length keeps the pan within its limit. A zero vector can't be normalized, so it falls
    // back to the x axis.
    _listenerRight = glm::length(right) > 0.0f ? glm::normalize(right) : glm::vec3(1, 0, 0);
}

void Audio::SetSoundOn(bool on) {
    WithMixer([&](Mixer& mixer) { mixer.SetSoundOn(on); });
}

void Audio::SetMusicOn(bool on) {
    WithMixer([&](Mixer& mixer) { mixer.SetMusicOn(on); });
}

void Audio::SetEffectsCutoff(float hertz) {
    WithMixer([&](Mixer& mixer) { mixer.SetEffectsCutoff(hertz); });
}

void Audio::SetEffectsPitch(float pitch) {
    WithMixer([&](Mixer& mixer) { mixer.SetEffectsPitch(pitch); });
}

VoiceSettings Audio::SettingsFor(const SoundRequest& request) const {
    VoiceSettings settings{request.volume, request.pitch, 0.0f, request.loop};
    // A sound without a position plays at its requested volume, in the centre.
    if (!request.position) {
        return settings;
    }
    const glm::vec3 offset = *request.position - _listenerPosition;
    const float distance = glm::length(offset);
    // The floor keeps the divisor below above zero, even for a sound right at the listener.
    const float falloff = std::max(request.falloff, 0.01f);
    // Volume halves at a distance equal to the falloff: with a falloff of 5, a sound 5 away plays
    // at a half and one 15 away at a quarter.
    settings.volume *= falloff / (falloff + distance);
    // At distance zero there is no direction to divide out, so the pan stays centred. Otherwise an
    // offset of (3, 0, 4) with right at (1, 0, 0) gives 0.6 of the limit, a pan of 0.48.
    if (distance > 0.0f) {
        settings.pan = kMaxPan * glm::dot(offset / distance, _listenerRight);
    }
    return settings;
}

}  // namespace brickfall
