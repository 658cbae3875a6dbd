/*
 * Opens an SDL playback device whose callback has the mixer render straight into SDL's buffer. If
 * either start-up step fails, _device stays 0 and the object remains usable: WithMixer then runs
 * the change without a lock, as no callback is running.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace brickfall {

namespace {

// 1024 frames at 44100 Hz is about 23 ms of sound per callback.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : _mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError(), nullptr, "audio");
        return;
    }
    _initialisedAudio = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SoundClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = this;
    // With no obtained spec and no allowed changes, SDL converts for the hardware itself, so Fill
    // can count on stereo floats.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError(), nullptr, "audio");
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

AudioDevice::~AudioDevice() {
    // Closing first ends the callbacks, which use this object and its mixer.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_initialisedAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::WithMixer(const std::function<void(Mixer&)>& change) {
    if (_device != 0) {
        SDL_LockAudioDevice(_device);
    }
    change(_mixer);
    if (_device != 0) {
        SDL_UnlockAudioDevice(_device);
    }
}

void AudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    device._mixer.Render(std::span<float>(reinterpret_cast<float*>(stream),
                                          static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace brickfall
