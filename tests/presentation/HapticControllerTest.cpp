/*
 * Checks how haptic patterns turn into pulses over a run of frames. Tests put patterns in the
 * shared settings, or hand one straight to the controller, then step the engine and read the
 * pulses back from the event log in a temporary folder. The log gives the frame and kind of each
 * pulse, so both timing and order can be judged. Patterns have to be set before an impact is
 * requested.
 */
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/settings/FeedbackSettingsSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "presentation/feedback/HapticController.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using HapticData = FeedbackSettingsBase::HapticData;
using ::testing::ElementsAre;

// Pulse kinds as the pattern data stores them; the log shows 4, 5 and 6 as LightImpact,
// MediumImpact and HeavyImpact.
constexpr int kLightImpact = 4;
constexpr int kMediumImpact = 5;
constexpr int kHeavyImpact = 6;
constexpr int kWarning = 2;

class HapticControllerTest : public ::testing::Test {
protected:
    HapticControllerTest() {
        PlatformServices::Install(engine, folder.path());
        ServiceLocator::Instance(engine);
        settings = std::make_shared<FeedbackSettingsBase>();
        ServiceLocator::AddSystem<FeedbackSettingsSystem>(engine)->settingsBase =
            AssetRef<FeedbackSettingsBase>("settings/feedback", settings);
        haptics = engine.CreateGameObject("Haptics").AddComponent<HapticController>();
        // Gets the controller's first frame out of the way, so the frames a test counts begin
        // after it.
        engine.RunFrame();
    }
    // Replaces the whole list in the settings object that the system also refers to.
    void Patterns(std::vector<HapticData> patterns) { settings->hapticData = std::move(patterns); }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.RunFrame();
        }
    }
    // Pulse kinds sent, per frame, as the event log recorded them.
    std::map<std::int64_t, std::vector<std::string>> PulsesByFrame() const {
        std::map<std::int64_t, std::vector<std::string>> pulses;
        // With no pulse sent there may be no log file, which counts as an empty result and not as
        // an error.
        if (!std::filesystem::exists(folder / EventLog::kFileName)) {
            return pulses;
        }
        std::istringstream lines(folder.Contents(EventLog::kFileName));
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line);
            // A record from another service fails the test here instead of being counted as a
            // pulse.
            EXPECT_EQ(record.at("service"), "haptics");
            EXPECT_FALSE(record.at("rumble").get<bool>()) << "no controller here";
            pulses[record.at("frame").get<std::int64_t>()].push_back(record.at("kind"));
        }
        return pulses;
    }
    // The map is sorted by frame number, so the joined list runs in the order the pulses were
    // sent.
    std::vector<std::string> AllPulses() const {
        std::vector<std::string> all;
        for (const auto& [frame, kinds] : PulsesByFrame()) {
            all.insert(all.end(), kinds.begin(), kinds.end());
        }
        return all;
    }

    // Declared before the engine, so the folder is removed only after the engine is gone.
    TemporaryFolder folder;
    Engine engine;
    std::shared_ptr<FeedbackSettingsBase> settings;
    HapticController* haptics = nullptr;
};

TEST_F(HapticControllerTest, PatternSendsOnePulsePerFrameOnConsecutiveFrames) {
    // Three pulses are asked for and five frames run, so the spare frames show that the pattern
    // stops.
    Patterns({{HapticDuration::Heavy, 3, kHeavyImpact}});
    haptics->AddHeavyImpact();
    Frames(5);
    const auto pulses = PulsesByFrame();
    ASSERT_EQ(pulses.size(), 3u);
    // Counting starts at whichever frame the first pulse fell on; only the lack of gaps after it
    // matters.
    std::int64_t expectedFrame = pulses.begin()->first;
    for (const auto& [frame, kinds] : pulses) {
        EXPECT_EQ(frame, expectedFrame++);
        EXPECT_THAT(kinds, ElementsAre("HeavyImpact"));
    }
}

TEST_F(HapticControllerTest, EachStrengthPlaysTheFirstPatternListedForIt) {
    // Light is listed twice. Had the second entry been played, two pulses of another kind would
    // stand in the result.
    Patterns({{HapticDuration::Medium, 1, kMediumImpact},
              {HapticDuration::Light, 1, kLightImpact},
              {HapticDuration::Light, 2, kWarning},
              {HapticDuration::Heavy, 1, kHeavyImpact}});
    haptics->AddLightImpact();
    Frames(3);
    haptics->AddMediumImpact();
    Frames(3);
    haptics->AddHeavyImpact();
    Frames(3);
    EXPECT_THAT(AllPulses(), ElementsAre("LightImpact", "MediumImpact", "HeavyImpact"));
}

TEST_F(HapticControllerTest, PatternsStartedTogetherRunSideBySide) {
    Patterns({{HapticDuration::Light, 2, kLightImpact}});
    haptics->AddLightImpact();
    haptics->AddLightImpact();
    Frames(4);
    const auto pulses = PulsesByFrame();
    // Two patterns of two pulses share two frames. Played one after the other they would fill four
    // frames with one pulse each.
    ASSERT_EQ(pulses.size(), 2u);
    for (const auto& [frame, kinds] : pulses) {
        EXPECT_THAT(kinds, ElementsAre("LightImpact", "LightImpact")) << "frame " << frame;
    }
}

TEST_F(HapticControllerTest, NothingPlaysWithoutPulsesToSend) {
    Patterns({{HapticDuration::Light, 0, kLightImpact}});
    haptics->AddLightImpact();
    // A pattern of zero pulses still starts a routine, which needs one frame to finish.
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
    Frames(1);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u) << "an empty pattern ends after one frame";
    // No Heavy pattern is listed, so this request finds nothing to play.
    haptics->AddHeavyImpact();
    Frames(3);
    EXPECT_TRUE(AllPulses().empty());
}

TEST_F(HapticControllerTest, UnknownPulseKindIsReportedAndSkipped) {
    CapturingLogSink log;
    // Kind 9 lies outside 0 to 7. Although the pattern asks for two pulses, the error is logged
    // once.
    haptics->AddHaptic({HapticDuration::Light, 2, 9});
    Frames(3);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("Haptic pattern has HapticType 9, not a pulse kind (0 to 7)"));
    EXPECT_TRUE(AllPulses().empty());
}

}  // namespace
}  // namespace brickfall::testing
