/*
 * Reads a WAV through SDL and turns it into the mixer's mono float format. LoadWav holds the raw
 * bytes in a WavBuffer, so they are freed on every return; ConvertToMono copies them before
 * converting. Failure there surfaces as an empty sample list, which LoadWav turns into null plus a
 * message naming the file.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>

#include <cstring>

namespace brickfall {

namespace {

// SDL frees the buffer of a loaded WAV through its own allocator.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

std::vector<float> ConvertToMono(const SDL_AudioSpec& spec, const WavBuffer& wav,
                                 std::string& error) {
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1,
                          SoundClip::kSampleRate) < 0) {
        error = SDL_GetError();
        return {};
    }
    // SDL converts in place and the data may grow on the way, so the buffer is len_mult times the
    // input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wav.length) *
                              static_cast<std::size_t>(convert.len_mult));
    std::memcpy(buffer.data(), wav.data, wav.length);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(wav.length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        error = SDL_GetError();
        return {};
    }
    // len_cvt holds the converted size; when no conversion was needed the input length stands.
    const std::size_t bytes =
        convert.needed ? static_cast<std::size_t>(convert.len_cvt) : wav.length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::LoadWav(const std::filesystem::path& path,
                                                    std::string& error) {
    SDL_AudioSpec spec;
    WavBuffer wav;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &wav.data, &wav.length)) {
        error = path.string() + ": not a readable WAV file (" + SDL_GetError() + ")";
        return nullptr;
    }
    std::string reason;
    std::vector<float> samples =
        wav.length > 0 ? ConvertToMono(spec, wav, reason) : std::vector<float>{};
    // An empty reason means SDL reported no error, yet there was nothing to play.
    if (samples.empty()) {
        error = path.string() + ": " + (reason.empty() ? "holds no samples" : reason);
        return nullptr;
    }
    return std::make_shared<const SoundClip>(std::move(samples));
}

}  // namespace brickfall
