/*
 * Plays generated clips through the mixer and checks the rendered samples. Constant clips make
 * gains and end points exact, since the level heard is the clip's value times its gain, and sine
 * clips reveal position, filtering and summing. Output is interleaved stereo, which the Render and
 * Peak helpers take care of. Most tests use a new mixer for each setting, because voices, switches
 * and music carry over from one render to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Mixer.h"

namespace brickfall::testing {
namespace {

// With a value other than zero, a zero in the output can only mean that no voice is playing.
std::shared_ptr<const SoundClip> Constant(float value, std::size_t samples) {
    return std::make_shared<const SoundClip>(std::vector<float>(samples, value));
}

std::shared_ptr<const SoundClip> Sine(float hertz, std::size_t samples) {
    std::vector<float> wave(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        wave[i] = std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) /
                           SoundClip::kSampleRate);
    }
    return std::make_shared<const SoundClip>(std::move(wave));
}

// Interleaved stereo of `frames` frames.
std::vector<float> Render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Render(out);
    return out;
}

float Peak(const std::vector<float>& samples, std::size_t channel) {
    float peak = 0.0f;
    // Channel 0 is left and 1 is right; steps of two stay on one side of the interleaved pairs.
    for (std::size_t i = channel; i < samples.size(); i += 2) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(MixerTest, AOneShotEndsAfterItsLengthOverItsPitchAndALoopKeepsGoing) {
    struct Case {
        float pitch;
        bool loop;
        std::size_t framesUntilSilent;
    };
    // 100 samples last 100 / pitch frames: 50 at pitch 2 and 200 at pitch 0.5. The loop's 0 is not
    // looked at.
    for (const Case& c : {Case{1.0f, false, 100}, Case{2.0f, false, 50}, Case{0.5f, false, 200},
                          Case{1.0f, true, 0}}) {
        Mixer mixer;
        const Mixer::VoiceId voice =
            mixer.Play(Constant(0.5f, 100), {.volume = 1.0f, .pitch = c.pitch, .loop = c.loop});
        ASSERT_NE(voice, Mixer::kNoVoice);
        const std::vector<float> out = Render(mixer, 400);
        // The search runs over single samples, so the index is halved to give a frame. If no zero
        // is found, the end of the 800 samples gives 400, which is what the loop expects.
        const auto firstSilent =
            static_cast<std::size_t>(std::find(out.begin(), out.end(), 0.0f) - out.begin()) / 2;
        if (c.loop) {
            EXPECT_EQ(firstSilent, 400u) << "a loop never falls silent";
            EXPECT_TRUE(mixer.IsPlaying(voice));
        } else {
            EXPECT_EQ(firstSilent, c.framesUntilSilent) << "pitch " << c.pitch;
            EXPECT_FALSE(mixer.IsPlaying(voice));
            EXPECT_FALSE(mixer.Change(voice, {})) << "an ended voice cannot be changed";
        }
    }
}

// A game no one hears skips the mixing, and what it plays next must be where rendering would
// have left it: each voice's place and end, the music's place and glide.
TEST(MixerTest, SkippingMovesEverythingOnAsRenderingDoes) {
    const auto start = [](Mixer& mixer) {
        // 300 samples at pitch 1.5 end after 200 frames, so the skips of 199 and 200 below land
        // just before the end and right on it. The loop of 97 samples at pitch 0.7 wraps about
        // every 139 frames.
        mixer.Play(Sine(440.0f, 300), {.volume = 0.5f, .pitch = 1.5f});
        mixer.Play(Sine(220.0f, 97), {.volume = 0.4f, .pitch = 0.7f, .loop = true});
        mixer.PlayMusic(Sine(110.0f, 500), 0.5f);
    };
    for (const std::size_t frames : {std::size_t{0}, std::size_t{37}, std::size_t{199},
                                     std::size_t{200}, std::size_t{1000}, std::size_t{9000}}) {
        Mixer rendered;
        Mixer skipped;
        start(rendered);
        start(skipped);
        Render(rendered, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.playingVoices(), rendered.playingVoices()) << frames;
        // Equal voice counts could hide a wrong position, so both mixers render on and are
        // compared sample by sample.
        const std::vector<float> heard = Render(rendered, 64);
        const std::vector<float> after = Render(skipped, 64);
        for (std::size_t at = 0; at < heard.size(); ++at) {
            ASSERT_NEAR(after[at], heard[at], 1e-5f) << frames << " frames skipped, sample " << at;
        }
    }
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheLoudestSoundsAreKept) {
    Mixer mixer(4);
    std::vector<Mixer::VoiceId> voices;
    for (int loudness = 1; loudness <= 8; ++loudness) {
        // The clips are alike, so only the volume ranks them. From the fifth on, each new sound
        // pushes out the quietest one, which leaves 0.5 to 0.8 playing.
        voices.push_back(mixer.Play(Constant(0.1f, 1000), {.volume = 0.1f * loudness}));
    }
    EXPECT_EQ(mixer.playingVoices(), 4u);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(mixer.IsPlaying(voices[index]), index >= 4) << "loudness " << index + 1;
    }
    EXPECT_EQ(mixer.Play(Constant(0.1f, 1000), {.volume = 0.2f}), Mixer::kNoVoice)
        << "a sound quieter than every playing one is refused";
    // Four voices pushed out and one refused make five.
    EXPECT_EQ(mixer.voicesDenied(), 5u);
}

TEST(MixerTest, ACrowdOfLoudSoundsIsBentUnderFullScaleNotClipped) {
    Mixer mixer(64);
    for (int voice = 0; voice < 64; ++voice) {
        // The pitches lie close together and the waves start in step, so early on they add up to
        // many times full scale.
        mixer.Play(Sine(220.0f + voice, 4410), {.volume = 1.0f});
    }
    const std::vector<float> out = Render(mixer, 4410);
    EXPECT_LE(Peak(out, 0), 1.0f);
    EXPECT_GT(Peak(out, 0), 0.9f) << "still loud";
    Mixer quiet;
    quiet.Play(Constant(0.25f, 10), {.volume = 1.0f});
    // A centred voice reaches each side at cos(45 degrees), about 0.707, so 0.25 is heard as about
    // 0.177. The tight tolerance shows that the bending leaves low levels alone.
    EXPECT_NEAR(Render(quiet, 1)[0], 0.25f * std::cos(std::numbers::pi_v<float> / 4), 1e-6f)
        << "a quiet sum passes untouched";
}

TEST(MixerTest, PanLowPassAndSwitchesShapeWhatIsHeard) {
    Mixer mixer;
    mixer.Play(Constant(0.5f, 1000), {.volume = 1.0f, .pan = -1.0f});
    std::vector<float> out = Render(mixer, 10);
    // Hard left plays at full gain on the left, without the 0.707 of a centred sound.
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    EXPECT_NEAR(out[1], 0.0f, 1e-5f) << "hard left is silent on the right";

    Mixer open;
    Mixer muffled;
    muffled.SetEffectsCutoff(500.0f);
    for (Mixer* each : {&open, &muffled}) {
        each->Play(Sine(8000.0f, 44100), {.volume = 0.5f});
    }
    EXPECT_LT(Peak(Render(muffled, 4410), 0), 0.2f * Peak(Render(open, 4410), 0))
        << "the low-pass takes the highs out";

    Mixer switched;
    switched.Play(Constant(0.3f, 44100), {.volume = 1.0f, .loop = true});
    switched.PlayMusic(Constant(0.2f, 44100), 1.0f);
    Render(switched, 8820);  // the music glides in
    switched.SetSoundOn(false);
    // Effects are gone in the very next frame. Music plays at its full 0.2, not lowered as a
    // centred voice is.
    EXPECT_NEAR(Render(switched, 1)[0], 0.2f, 1e-4f) << "music alone";
    switched.SetSoundOn(true);
    switched.SetMusicOn(false);
    Render(switched, 100);
    // The looping effect kept its place while switched off and is heard again at 0.3 times 0.707,
    // about 0.212.
    EXPECT_NEAR(Render(switched, 1)[0], 0.3f * std::cos(std::numbers::pi_v<float> / 4), 1e-3f)
        << "effects alone";
}

}  // namespace
}  // namespace brickfall::testing
