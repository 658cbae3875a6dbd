#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brickfall {

// One sound, as the mixer plays it: mono float samples at the mixer's rate.
class SoundClip {
public:
    static constexpr int kSampleRate = 44100;

    explicit SoundClip(std::vector<float> samples) : _samples(std::move(samples)) {}

    // A WAV file in any format SDL reads, converted to mono at kSampleRate. Null, with the
    // reason in `error` (naming the file), when it is missing, broken or empty.
    static std::shared_ptr<const SoundClip> LoadWav(const std::filesystem::path& path,
                                                    std::string& error);

    const std::vector<float>& samples() const { return _samples; }
    float seconds() const { return static_cast<float>(_samples.size()) / kSampleRate; }

private:
    std::vector<float> _samples;
};

}  // namespace brickfall
