/*
 * Checks that a player's switch silences its own output, at once and after a restart, and leaves
 * others working. A helper game sets up settings, haptics and a shaker on a data folder passed in
 * from outside, and a second helper on the same folder plays the part of the restart. Each case
 * pairs an option with a method that tries to produce the output and reports whether it got
 * through.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/player/PlayerOptions.h"
#include "data/settings/FeedbackSettingsSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "presentation/CameraController.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/ScreenShaker.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// One game's worth of the pieces each switch silences, on a data folder that outlives it.
class OptionsGame {
public:
    explicit OptionsGame(const TemporaryFolder& data) : _data(data) {
        PlatformServices::Install(engine, data.path());
        ServiceLocator::Instance(engine);
        auto feedback = std::make_shared<FeedbackSettingsBase>();
        // One light pulse, so a single frame is enough for a request to reach the log.
        feedback->hapticData = {{HapticDuration::Light, 1, 4}};
        ServiceLocator::AddSystem<FeedbackSettingsSystem>(engine)->settingsBase =
            AssetRef<FeedbackSettingsBase>("settings/feedback", feedback);
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", std::make_shared<OtherSettingsBase>());
        haptics = engine.CreateGameObject("Haptics").AddComponent<HapticController>();
        GameObject& rig = engine.CreateGameObject("CameraRig");
        rig.AddComponent<CameraController>();
        shaker = rig.AddComponent<ScreenShaker>();
        engine.RunFrame();
        // A restarted game makes no Set call before its outputs are tested, so the stored audio
        // choices have to be applied here.
        PlayerOptions::ApplyAudio(engine);
    }

    // Whether each output still reaches the player.
    bool SoundHeard() {
        return Heard([&](Mixer& mixer) { mixer.Play(Clip(), {}); });
    }
    bool MusicHeard() {
        return Heard([&](Mixer& mixer) { mixer.PlayMusic(Clip(), 1.0f); });
    }
    // Judges by whether the log file exists. Once a pulse has been written the answer stays true,
    // even for a later game on the same folder, so a "no" means something only on a fresh folder.
    bool HapticsFelt() {
        haptics->AddLightImpact();
        engine.RunFrame();
        return std::filesystem::exists(_data / EventLog::kFileName);
    }
    // The shaker reports its state straight after the call, without a frame in between.
    bool ScreenShook() {
        shaker->Shake(false);
        return shaker->isShaking();
    }

    Engine engine;
    HapticController* haptics = nullptr;
    ScreenShaker* shaker = nullptr;

private:
    static std::shared_ptr<const SoundClip> Clip() {
        // Every sample is 0.5, so silence in the output cannot come from the clip itself.
        return std::make_shared<const SoundClip>(std::vector<float>(44100, 0.5f));
    }
    template <class Start>
    bool Heard(Start start) {
        Mixer& mixer = Audio::Of(engine).mixer();
        start(mixer);
        std::vector<float> out(2 * 8820);  // long enough for the music to glide in
        mixer.Render(out);
        // The last value is the one to look at, since music starts quietly. The buffer holds 17640
        // values and the clip 44100, so the clip has not run out by then.
        return out.back() != 0.0f;
    }

    const TemporaryFolder& _data;
};

struct OptionCase {
    PlayerOption option;
    // Pointer to the method that tries this option's output; it is called on a particular game
    // with `.*`.
    bool (OptionsGame::*reaches)();
};

class PlayerOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(PlayerOptionTest, SwitchingOffSilencesOnlyItsOutputAtOnceAndAfterARestart) {
    const auto [option, reaches] = GetParam();
    TemporaryFolder data;
    {
        // The inner scope destroys the first game before the second is built, so only what reached
        // the folder carries over.
        OptionsGame game(data);
        EXPECT_TRUE(PlayerOptions::IsOn(game.engine, option)) << "on until switched off";
        PlayerOptions::Set(game.engine, option, false);
        EXPECT_FALSE((game.*reaches)()) << EnumName(option) << " off at once";
    }
    OptionsGame restarted(data);
    EXPECT_FALSE(PlayerOptions::IsOn(restarted.engine, option));
    EXPECT_FALSE((restarted.*reaches)()) << EnumName(option) << " still off after a restart";
    for (const OptionCase& other :
         {OptionCase{PlayerOption::Sound, &OptionsGame::SoundHeard},
          OptionCase{PlayerOption::Music, &OptionsGame::MusicHeard},
          OptionCase{PlayerOption::ScreenShake, &OptionsGame::ScreenShook}}) {
        // The option under test is still off at this point, so its own row is passed over.
        if (other.option != option) {
            EXPECT_TRUE((restarted.*other.reaches)()) << EnumName(other.option) << " stays on";
        }
    }
    // Turning the switch back on is checked through the stored setting alone.
    PlayerOptions::Set(restarted.engine, option, true);
    EXPECT_TRUE(PlayerOptions::IsOn(restarted.engine, option));
}

// Each row joins a switch to the method that detects its output, and the enum's name labels the
// test.
INSTANTIATE_TEST_SUITE_P(
    EachSwitch, PlayerOptionTest,
    ::testing::Values(OptionCase{PlayerOption::Sound, &OptionsGame::SoundHeard},
                      OptionCase{PlayerOption::Music, &OptionsGame::MusicHeard},
                      OptionCase{PlayerOption::Haptics, &OptionsGame::HapticsFelt},
                      OptionCase{PlayerOption::ScreenShake, &OptionsGame::ScreenShook}),
    [](const auto& info) { return std::string(EnumName(info.param.option)); });

}  // namespace
}  // namespace brickfall::testing
