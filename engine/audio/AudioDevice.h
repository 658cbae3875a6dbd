#pragma once

#include <cstdint>
#include <functional>

namespace brickfall {

class Mixer;

// The sound card, through SDL: pulls stereo floats from a mixer on SDL's audio thread. Runs
// holds the device's lock while it calls the mixer, so the main thread can change voices.
// Without a working audio driver the game goes on silent (one warning).
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool isOpen() const { return _device != 0; }
    // Runs `change` while the audio thread is kept out of the mixer.
    void WithMixer(const std::function<void(Mixer&)>& change);

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    Mixer& _mixer;
    std::uint32_t _device = 0;
    bool _initialisedAudio = false;
};

}  // namespace brickfall
