#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace brickfall {

// How one voice sounds: gain, playback speed and stereo position (-1 left, +1 right).
struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
};

// Mixes many short sounds and one music stream into interleaved stereo floats. It keeps a
// fixed number of voices: when all are busy a louder sound takes the quietest voice and a
// quieter one is refused, so a collapse keeps its loudest hits instead of clipping. Sound
// effects run through a low-pass (slow motion muffles them); the sum is soft-limited.
// Not thread-safe: the audio service locks its device around every call.
class Mixer {
public:
    using VoiceId = std::uint32_t;
    static constexpr VoiceId kNoVoice = 0;
    static constexpr std::size_t kDefaultVoices = 24;

    explicit Mixer(std::size_t maxVoices = kDefaultVoices);

    // kNoVoice when every voice is louder than this sound would be.
    VoiceId Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings);
    // False when the voice has ended (or was taken by a louder sound).
    bool Change(VoiceId voice, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;

    void PlayMusic(std::shared_ptr<const SoundClip> clip, float volume);
    void StopMusic();
    // Glides there over about a tenth of a second, so a duck does not click.
    void SetMusicVolume(float volume) { _music.targetGain = volume; }

    void SetSoundOn(bool on) { _soundOn = on; }
    void SetMusicOn(bool on) { _musicOn = on; }
    // 0 (or at least half the sample rate) lets every frequency through.
    void SetEffectsCutoff(float hertz);
    // Multiplies every effect's pitch (slow motion plays them lower).
    void SetEffectsPitch(float pitch) { _effectsPitch = pitch; }

    void Render(std::span<float> interleavedStereo);
    // Moves every voice and the music on by that many frames, as rendering them would, without
    // mixing: for a game no one hears, whose sounds must still end on time.
    void Skip(std::size_t frames);

    std::size_t playingVoices() const;
    std::size_t maxVoices() const { return _voices.size(); }
    // Sounds refused or cut short because every voice was busy, since the start.
    std::uint64_t voicesDenied() const { return _voicesDenied; }

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        VoiceSettings settings;
        double position = 0.0;
        VoiceId id = kNoVoice;
        // Volume times the pan's share, per side, worked out when the settings change.
        float leftGain = 0.0f;
        float rightGain = 0.0f;
    };
    struct Music {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float gain = 0.0f;
        float targetGain = 0.0f;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    Voice* FreeOrQuietest();
    static void Configure(Voice& voice, const VoiceSettings& settings);
    // Steps the voice through the frames, handing each sample to `take`; false once a voice
    // that does not loop has ended.
    template <class Take>
    bool PlayVoice(Voice& voice, std::size_t frames, Take&& take) const;
    float NextMusicSample();
    void SkipMusic(std::size_t frames);
    // One sample's step of the music's volume towards its target.
    void GlideMusic();
    static float SoftLimit(float sample);

    std::vector<Voice> _voices;
    std::vector<float> _left;
    std::vector<float> _right;
    Music _music;
    VoiceId _nextId = 1;
    bool _soundOn = true;
    bool _musicOn = true;
    float _effectsPitch = 1.0f;
    float _lowPassCoefficient = 1.0f;
    float _lowPassLeft = 0.0f;
    float _lowPassRight = 0.0f;
    std::uint64_t _voicesDenied = 0;
};

}  // namespace brickfall
