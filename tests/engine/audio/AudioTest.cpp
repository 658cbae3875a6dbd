/*
 * Checks the way of a sound from a WAV file through Audio to the mixer, without a sound card.
 * WriteWav builds the input files byte by byte, so sample values and lengths are known exactly.
 * Tests then read the results from the captured errors, from the JSON lines of the event log, or
 * from frames rendered by the mixer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// A 16-bit mono PCM file of `samples` at `rate`.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              std::uint32_t rate) {
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as WAV files need on any machine: 22050 is 0x5622 and goes out
    // as 22 56 00 00.
    auto word = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header make 36, plus the samples.
    word(36 + dataBytes, 4);
    out << "WAVEfmt ";
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample. The comma operator keeps the writes in this order.
    word(16, 4), word(1, 2), word(1, 2), word(rate, 4), word(rate * 2, 4), word(2, 2), word(16, 2);
    out << "data";
    word(dataBytes, 4);
    for (std::int16_t sample : samples) {
        word(static_cast<std::uint16_t>(sample), 2);
    }
}

TEST(SoundClipTest, AWavIsReadAsMonoAtTheMixersRate) {
    TemporaryFolder folder;
    // 2205 samples at 22050 a second last 0.1 s, and 16384 of 32768 is a level of 0.5.
    WriteWav(folder / "half.wav", std::vector<std::int16_t>(2205, 16384), 22050);
    std::string error;
    const auto clip = SoundClip::LoadWav(folder / "half.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->seconds(), 0.1f, 0.002f);
    EXPECT_NEAR(clip->samples()[clip->samples().size() / 2], 0.5f, 0.01f);
}

TEST(SoundClipTest, AMissingBrokenOrEmptyFileIsOneErrorNamingItAndSilence) {
    TemporaryFolder folder;
    folder.Put("broken.wav", "RIFF and then nothing a wave file needs");
    WriteWav(folder / "empty.wav", {}, 22050);
    for (const char* name : {"missing.wav", "broken.wav", "empty.wav"}) {
        // A new sink per file, so the single error counted below belongs to this file alone.
        CapturingLogSink sink;
        EventLog log(folder / "events.jsonl");
        Time time;
        Audio audio(log, time, false);
        EXPECT_EQ(audio.Load(folder / name), nullptr);
        EXPECT_EQ(audio.Load(folder / name), nullptr) << "the file is tried once";
        ASSERT_EQ(sink.Texts(LogLevel::Error).size(), 1u) << name;
        EXPECT_THAT(sink.Texts(LogLevel::Error)[0],
                    ::testing::StartsWith((folder / name).string()));
        EXPECT_EQ(audio.Play({.name = name, .clip = nullptr}), Mixer::kNoVoice);
    }
}

TEST(AudioTest, APlacedSoundFadesWithDistancePansToItsSideAndIsLoggedTyped) {
    TemporaryFolder folder;
    EventLog log(folder / "events.jsonl");
    Time time;
    Audio audio(log, time, false);
    // The listener stands at the origin with its right side along x, which puts the far sound at x
    // = 10 fully to the right.
    audio.SetListener({0, 0, 0}, {1, 0, 0});
    const auto clip = std::make_shared<const SoundClip>(std::vector<float>(100, 0.5f));
    audio.Play({.name = "near", .clip = clip, .volume = 0.8f});
    audio.Play({.name = "far",
                .clip = clip,
                .volume = 0.8f,
                .position = glm::vec3(10, 0, 0),
                .falloff = 10.0f});
    // Read while the log is still open, so each entry must already have reached the file.
    std::ifstream lines(folder / "events.jsonl");
    std::string line;
    std::vector<nlohmann::json> entries;
    while (std::getline(lines, line)) {
        entries.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["sound"], "near");
    EXPECT_TRUE(entries[0]["volume"].is_number_float());
    EXPECT_TRUE(entries[0]["voice"].is_boolean());
    // The distance of 10 equals the falloff, which halves the volume of 0.8 to 0.4.
    EXPECT_NEAR(entries[1]["volume"].get<float>(), 0.4f, 1e-5f) << "half at the falloff";
    std::vector<float> out(2);
    // Silences the near sound, the first voice played, so the one rendered frame holds only the
    // placed sound.
    audio.mixer().Stop(1);
    audio.mixer().Render(out);
    EXPECT_GT(out[1], 2.0f * out[0]) << "a sound on the right is louder on the right";
}

TEST(AudioTest, WithoutASoundCardTheGamesClockRunsTheMixer) {
    TemporaryFolder folder;
    EventLog log(folder / "events.jsonl");
    Time time;
    Audio audio(log, time, false);
    const auto tenth =
        std::make_shared<const SoundClip>(std::vector<float>(SoundClip::kSampleRate / 10, 0.5f));
    const Mixer::VoiceId voice = audio.Play({.name = "tenth", .clip = tenth});
    audio.Advance(0.05f);
    EXPECT_TRUE(audio.mixer().IsPlaying(voice));
    // 0.05 s and 0.06 s add up to 0.11 s, just past the clip's 0.1 s.
    audio.Advance(0.06f);
    EXPECT_FALSE(audio.mixer().IsPlaying(voice)) << "a tenth of a second has passed";
}

}  // namespace
}  // namespace brickfall::testing
