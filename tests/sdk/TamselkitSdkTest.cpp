// The publisher's local stand-in: what it writes to the event log, and how its placeholders
// count down, close and report.
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "sdk/AdPlaceholder.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/EventLogLines.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using nlohmann::json;

class TamselkitSdkTest : public ::testing::Test {
protected:
    TamselkitSdkTest() {
        engine = std::make_unique<Engine>();
        PlatformServices::Install(*engine, folder.path());
        sdk = &TamselkitSdk::Install(*engine);
    }
    // Advances in frames of 0.1 s. The small slack absorbs float rounding, which could otherwise
    // add a frame: Seconds(0.6f) runs six.
    void Seconds(float seconds) {
        for (float run = 0.0f; run < seconds - 1e-4f; run += 0.1f) {
            engine->RunFrame(0.1f);
        }
    }
    std::vector<json> Lines() const { return EventLogLines(folder.path()); }
    // Builds an expected log line. Lines are compared as whole objects, so an unexpected extra key
    // fails a test just as a missing one does.
    static json Call(const char* call, json arguments = json::object()) {
        arguments["service"] = "tamselkit";
        arguments["call"] = call;
        return arguments;
    }
    // Null when nothing is showing, so tests assert on it before they dereference it.
    AdPlaceholder* Placeholder() const { return engine->FindObjectOfType<AdPlaceholder>(); }

    TemporaryFolder folder;
    std::unique_ptr<Engine> engine;
    TamselkitSdk* sdk = nullptr;
};

// One way a rewarded video can go. In the "fails" case the video is ready and is shown, yet
// reports false; in "notReady" it is never shown, and the handler still hears false.
struct VideoCase {
    const char* name;
    AdAvailability availability;
    bool closeEarly;
    bool ready;
    std::optional<bool> success;  // what the handler heard; none: not yet
};

class RewardedVideoTest : public TamselkitSdkTest,
                          public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, ReportsOnceAfterItClosedAndNeverInsideTheCall) {
    const VideoCase& test = GetParam();
    // Code that asks the engine for RewardedVideos must reach this same object.
    EXPECT_EQ(&RewardedVideos::Of(*engine), sdk);
    sdk->SetRewardedVideos(test.availability);
    EXPECT_EQ(sdk->IsRewardedVideoReady(), test.ready);
    // A list rather than a single flag, so a second report would be noticed.
    std::vector<bool> heard;
    sdk->ShowRewardedVideo([&](bool success) { heard.push_back(success); });
    EXPECT_TRUE(heard.empty()) << "inside the call";
    if (test.closeEarly) {
        // One second in, the video is still counting down, so closing it now must count as not
        // watched.
        Seconds(1.0f);
        ASSERT_NE(Placeholder(), nullptr);
        Placeholder()->Close();
    }
    // Runs the full countdown even after an early close, so a late second report would still be
    // caught.
    Seconds(TamselkitSdk::kRewardedVideoSeconds + 0.2f);
    ASSERT_EQ(heard.size(), 1u);
    // Dereferencing is fine because each case in the suite sets success.
    EXPECT_EQ(heard[0], *test.success);
    EXPECT_FALSE(sdk->isShowing());
    EXPECT_EQ(Placeholder(), nullptr);
    std::vector<json> expected = {Call("IsRewardedVideoReady", {{"ready", test.ready}}),
                                  Call("ShowRewardedVideo", {{"shown", test.ready}})};
    // A video that was not shown has nothing to close, so the "notReady" case ends after two
    // lines.
    if (test.ready) {
        expected.push_back(Call("RewardedVideoClosed", {{"success", *test.success}}));
    }
    std::vector<json> lines = Lines();
    lines.erase(lines.begin());  // the tester's switch
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Availability, RewardedVideoTest,
    ::testing::Values(VideoCase{"watched", AdAvailability::Ready, false, true, true},
                      VideoCase{"closedEarly", AdAvailability::Ready, true, true, false},
                      VideoCase{"fails", AdAvailability::Fails, false, true, false},
                      VideoCase{"notReady", AdAvailability::NotReady, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TamselkitSdkTest, TheVideoCountsDownInRealTimeWhileTheGameStandsStill) {
    // With the time scale at zero, game time stands still while frames still pass 0.1 s each. The
    // countdown must follow the latter.
    engine->time().SetTimeScale(0.0f);
    bool heard = false;
    sdk->ShowRewardedVideo([&](bool success) { heard = success; });
    // Stops half a second short of the end. The tolerance below is half a frame step, and the
    // later 0.6 s carries the countdown past its end.
    Seconds(TamselkitSdk::kRewardedVideoSeconds - 0.5f);
    ASSERT_NE(Placeholder(), nullptr);
    EXPECT_TRUE(sdk->isShowing());
    EXPECT_FALSE(sdk->IsRewardedVideoReady()) << "one video at a time";
    EXPECT_NEAR(Placeholder()->remaining(), 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_TRUE(heard);
}

TEST_F(TamselkitSdkTest, InterstitialsShowUnlessNotReadyAndTheBannerOnlyOnce) {
    sdk->ShowInterstitial();
    EXPECT_TRUE(sdk->isShowing());
    // The refused call is logged as not shown and is not queued: the log below has a single close
    // before the availability changes.
    sdk->ShowInterstitial();  // still covered by the first
    Seconds(TamselkitSdk::kInterstitialSeconds + 0.2f);
    sdk->SetInterstitials(AdAvailability::NotReady);
    sdk->ShowInterstitial();
    EXPECT_FALSE(sdk->isShowing());
    // Fails differs from NotReady: the ad is shown and later closes with success false, whereas a
    // NotReady one leaves no close line.
    sdk->SetInterstitials(AdAvailability::Fails);
    sdk->ShowInterstitial();
    Seconds(TamselkitSdk::kInterstitialSeconds + 0.2f);
    sdk->ShowBanner();
    sdk->ShowBanner();
    EXPECT_TRUE(sdk->isBannerShown());
    EXPECT_EQ(Lines(), (std::vector<json>{
                           Call("ShowInterstitial", {{"shown", true}}),
                           Call("ShowInterstitial", {{"shown", false}}),
                           Call("InterstitialClosed", {{"success", true}}),
                           Call("DebugSetInterstitials", {{"availability", "NotReady"}}),
                           Call("ShowInterstitial", {{"shown", false}}),
                           Call("DebugSetInterstitials", {{"availability", "Fails"}}),
                           Call("ShowInterstitial", {{"shown", true}}),
                           Call("InterstitialClosed", {{"success", false}}),
                           Call("ShowBanner", {{"shown", true}}),
                           Call("ShowBanner", {{"shown", false}}),
                       }));
}

// The settings are exercised in turn: 30 s before the first interstitial, 60 s between two of them
// or 3 games instead, and 5 s after a rewarded video. Until they are set, interstitials are not
// paced, as the previous test shows.
TEST_F(TamselkitSdkTest, OncePacedInterstitialsWaitForTheirTimeOrEnoughGames) {
    sdk->SetInterstitialsDisplayConditions(30, 60, 3, 5);
    std::vector<json> held;
    // Asks for an interstitial and records the outcome: the log's reason if it was held, otherwise
    // "shown" or "busy". The last line is read before time moves on, because a closing ad would
    // add another. The wait then lets a shown ad finish, so the next request is not refused as
    // busy.
    const auto ask = [&] {
        sdk->ShowInterstitial();
        const json line = Lines().back();
        held.push_back(line.value("heldBy", line["shown"].get<bool>() ? "shown" : "busy"));
        Seconds(TamselkitSdk::kInterstitialSeconds + 0.2f);
    };
    ask();  // at 0 s
    Seconds(30.0f);
    ask();  // at 33 s
    Seconds(10.0f);
    ask();  // 13 s after the last
    // Three games lift the wait between interstitials, although far less than 60 s have passed.
    sdk->GameStarted();
    sdk->GameStarted();
    sdk->GameStarted();
    ask();  // three games since the last
    sdk->ShowRewardedVideo({});
    Seconds(TamselkitSdk::kRewardedVideoSeconds + 0.2f);
    // The game count is met again, so only the gap after the video can hold the next request.
    sdk->GameStarted();
    sdk->GameStarted();
    sdk->GameStarted();
    ask();  // right after the video
    Seconds(5.0f);
    ask();
    EXPECT_EQ(held, (std::vector<json>{"delayBeforeFirstInterstitial", "shown",
                                       "delayBetweenInterstitials", "shown",
                                       "delayBetweenRewardedVideoAndInterstitial", "shown"}));
}

TEST_F(TamselkitSdkTest, ThePrivacyScreenWaitsForItsCloseControl) {
    sdk->ShowPrivacySettings();
    // No countdown ends this screen: after some 300 frames it must still be open.
    Seconds(30.0f);
    ASSERT_NE(Placeholder(), nullptr);
    // Finds the control by its object name and invokes its click event, so the child must stay
    // named "Close".
    Button* close =
        Placeholder()->gameObject().transform().Find("Close")->gameObject().GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    close->onClick().Invoke();
    engine->RunFrame();
    EXPECT_EQ(Placeholder(), nullptr);
    EXPECT_EQ(Lines(),
              (std::vector<json>{Call("ShowPrivacySettings"), Call("PrivacySettingsClosed")}));
}

TEST_F(TamselkitSdkTest, TheCohortIsStoredAndReadByTheNextRun) {
    EXPECT_EQ(sdk->GetPlayerCohort(), std::nullopt);
    sdk->SetPlayerCohort("NoAdsOnLose");
    // A second engine on the same folder plays the next run. The assignment destroys the first
    // engine, so sdk must not be used from here on; the lines below ask the new engine instead.
    engine = std::make_unique<Engine>();
    PlatformServices::Install(*engine, folder.path());
    EXPECT_EQ(TamselkitSdk::Of(*engine).GetPlayerCohort(), "NoAdsOnLose");
    TamselkitSdk::Of(*engine).SetPlayerCohort(std::nullopt);
    // Reading the stored value this way leaves no log line, unlike GetPlayerCohort, so the log
    // ends with the switch to null.
    EXPECT_EQ(TamselkitSdk::Of(*engine).storedPlayerCohort(), std::nullopt);
    EXPECT_EQ(Lines(), (std::vector<json>{
                           Call("GetPlayerCohort", {{"cohort", nullptr}}),
                           Call("DebugSetPlayerCohort", {{"cohort", "NoAdsOnLose"}}),
                           Call("GetPlayerCohort", {{"cohort", "NoAdsOnLose"}}),
                           Call("DebugSetPlayerCohort", {{"cohort", nullptr}}),
                       }));
}

TEST_F(TamselkitSdkTest, AnalyticsKeepEachValuesType) {
    // As a double, 61.3f is 61.29999923706055, so the log has to write the short decimal form to
    // equal the 61.3 expected below.
    sdk->GameFinished(false, 0.0f,
                      {{"win", false}, {"position", 5}, {"duration", 61.3f}, {"Level Id", "4"}});
    sdk->TrackCustomEvent("tap_revive", {{"level_num", 5}});
    EXPECT_EQ(
        Lines(),
        (std::vector<json>{
            Call("GameFinished",
                 {{"levelCompleted", false},
                  {"score", 0.0},
                  {"properties",
                   {{"win", false}, {"position", 5}, {"duration", 61.3}, {"Level Id", "4"}}}}),
            Call("TrackCustomEvent", {{"eventName", "tap_revive"},
                                      {"properties", {{"level_num", 5}}},
                                      {"eventType", nullptr},
                                      {"analyticsProviders", nullptr}}),
        }));
    // Written as a reader sees them: a float as a float, an integer as an integer.
    EXPECT_NE(folder.Contents(EventLog::kFileName).find("\"duration\":61.3,"), std::string::npos);
    // The JSON comparison above treats 0 and 0.0 as equal, so only the raw text can show that the
    // score stayed a float.
    EXPECT_NE(folder.Contents(EventLog::kFileName).find("\"score\":0.0,"), std::string::npos);
}

}  // namespace
}  // namespace brickfall::testing
