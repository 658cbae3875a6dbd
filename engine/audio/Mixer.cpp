/*
 * Turns voices and one looping music stream into stereo samples. Play claims a voice slot and
 * hands back its id; Render steps the busy voices, sums them per side, filters that sum, adds the
 * music and limits the result. Skip takes the same PlayVoice path but discards the samples, so
 * voices end at the same frame either way. A slot counts as free when its clip is null, and
 * resetting it also clears its id, so old ids stop matching.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace brickfall {

namespace {

// Per sample, so a change of volume takes about 0.1 s.
constexpr float kMusicGlide = 1.0f / (0.1f * SoundClip::kSampleRate);
// Below this the sum passes untouched; above it is bent smoothly towards 1.
constexpr float kLimiterKnee = 0.8f;

}  // namespace

// At least one voice, so that FreeOrQuietest has an element to return.
Mixer::Mixer(std::size_t maxVoices) : _voices(std::max<std::size_t>(maxVoices, 1)) {}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->samples().empty()) {
        return kNoVoice;
    }
    Voice* voice = FreeOrQuietest();
    // A busy slot here means that none is free. The count goes up whether the newcomer is refused
    // or the old voice is cut off; on equal volume the old voice stays.
    if (voice->clip) {
        ++_voicesDenied;
        if (voice->settings.volume >= settings.volume) {
            return kNoVoice;
        }
    }
    *voice = Voice{std::move(clip), settings, 0.0, _nextId++};
    Configure(*voice, settings);
    return voice->id;
}

bool Mixer::Change(VoiceId voice, const VoiceSettings& settings) {
    Voice* found = Find(voice);
    if (found) {
        Configure(*found, settings);
    }
    return found != nullptr;
}

void Mixer::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        *found = Voice{};
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

// The gain is left where it was, so a new clip glides from the current loudness to its target;
// from silence to 0.5 that takes about 2205 samples, or 0.05 s.
void Mixer::PlayMusic(std::shared_ptr<const SoundClip> clip, float volume) {
    _music.clip = std::move(clip);
    _music.position = 0;
    _music.targetGain = volume;
}

void Mixer::StopMusic() {
    _music = Music{};
}

void Mixer::SetEffectsCutoff(float hertz) {
    const float nyquist = 0.5f * SoundClip::kSampleRate;
    // One-pole filter: each sample moves the output this share of the way to the input. 1000 Hz
    // gives 1 - exp(-0.142), about 0.13; a share of 1 copies the input.
    _lowPassCoefficient =
        (hertz <= 0.0f || hertz >= nyquist)
            ? 1.0f
            : 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hertz / SoundClip::kSampleRate);
}

void Mixer::Render(std::span<float> interleavedStereo) {
    const std::size_t frames = interleavedStereo.size() / 2;
    _left.assign(frames, 0.0f);
    _right.assign(frames, 0.0f);
    for (Voice& voice : _voices) {
        if (voice.clip && !PlayVoice(voice, frames, [&](std::size_t frame, float sample) {
                _left[frame] += sample * voice.leftGain;
                _right[frame] += sample * voice.rightGain;
            })) {
            voice = Voice{};
        }
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // The filter's state carries over between calls, so blocks join without a step. It and the
        // voices keep running while sound is off; just their output is dropped.
        _lowPassLeft += (_left[frame] - _lowPassLeft) * _lowPassCoefficient;
        _lowPassRight += (_right[frame] - _lowPassRight) * _lowPassCoefficient;
        const float music = NextMusicSample();
        interleavedStereo[2 * frame] = SoftLimit((_soundOn ? _lowPassLeft : 0.0f) + music);
        interleavedStereo[2 * frame + 1] = SoftLimit((_soundOn ? _lowPassRight : 0.0f) + music);
    }
}

std::size_t Mixer::playingVoices() const {
    return static_cast<std::size_t>(std::count_if(
        _voices.begin(), _voices.end(), [](const Voice& voice) { return voice.clip != nullptr; }));
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    // Free slots carry kNoVoice as their id, so searching for it would match one of them.
    if (voice == kNoVoice) {
        return nullptr;
    }
    const auto found = std::find_if(_voices.begin(), _voices.end(),
                                    [voice](const Voice& each) { return each.id == voice; });
    return found == _voices.end() ? nullptr : &*found;
}

Mixer::Voice* Mixer::FreeOrQuietest() {
    return &*std::min_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
        // Free slots rank at -1, below a voice at volume 0, so a silent voice isn't cut off while
        // a slot is free.
        const float loudnessA = a.clip ? a.settings.volume : -1.0f;
        const float loudnessB = b.clip ? b.settings.volume : -1.0f;
        return loudnessA < loudnessB;
    });
}

void Mixer::Configure(Voice& voice, const VoiceSettings& settings) {
    voice.settings = settings;
    // Equal power: the centre is as loud as either side.
    const float angle =
        (std::clamp(settings.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // Pan 0 gives a quarter of pi, so both sides get about 0.71 of the volume; pan -1 gives 0, all
    // left.
    voice.leftGain = settings.volume * std::cos(angle);
    voice.rightGain = settings.volume * std::sin(angle);
}

void Mixer::Skip(std::size_t frames) {
    for (Voice& voice : _voices) {
        if (voice.clip && !PlayVoice(voice, frames, [](std::size_t, float) {})) {
            voice = Voice{};
        }
    }
    SkipMusic(frames);
}

// As many steps of NextMusicSample, with the place moved on at once: the glide stops changing
// anything once it reaches its target.
void Mixer::SkipMusic(std::size_t frames) {
    if (!_music.clip || _music.clip->samples().empty()) {
        return;
    }
    for (std::size_t frame = 0; frame < frames && _music.gain != _music.targetGain; ++frame) {
        GlideMusic();
    }
    _music.position = (_music.position + frames) % _music.clip->samples().size();
}

template <class Take>
bool Mixer::PlayVoice(Voice& voice, std::size_t frames, Take&& take) const {
    const std::vector<float>& samples = voice.clip->samples();
    const float* data = samples.data();
    const std::size_t count = samples.size();
    const double length = static_cast<double>(count);
    // The floor keeps the voice moving forward, so a zero or negative pitch can't hold its slot
    // forever.
    const double step = std::max(voice.settings.pitch * _effectsPitch, 0.01f);
    const bool loop = voice.settings.loop;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!loop) {
                return false;
            }
            voice.position = std::fmod(voice.position, length);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // Blends neighbouring samples: position 2.25 takes three quarters of sample 2 and one
        // quarter of sample 3. The last sample blends into the first when looping, otherwise into
        // silence.
        const float next = index + 1 < count ? data[index + 1] : (loop ? data[0] : 0.0f);
        take(frame, data[index] + (next - data[index]) * fraction);
        voice.position += step;
    }
    return voice.position < length || loop;
}

float Mixer::NextMusicSample() {
    if (!_music.clip || _music.clip->samples().empty()) {
        return 0.0f;
    }
    GlideMusic();
    const std::vector<float>& samples = _music.clip->samples();
    const float sample = samples[_music.position];
    _music.position = (_music.position + 1) % samples.size();
    return _musicOn ? sample * _music.gain : 0.0f;
}

void Mixer::GlideMusic() {
    _music.gain += std::clamp(_music.targetGain - _music.gain, -kMusicGlide, kMusicGlide);
}

float Mixer::SoftLimit(float sample) {
    const float size = std::abs(sample);
    if (size <= kLimiterKnee) {
        return sample;
    }
    const float room = 1.0f - kLimiterKnee;
    // An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    return std::copysign(kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room), sample);
}

}  // namespace brickfall
