// Ads pacing and the A/B switches: what is asked of the publisher's service by cohort and
// by the player's level.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/abtest/ABTestManager.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "presentation/ads/AdsManager.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/EventLogLines.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// Runs a real AdsManager against platform services whose calls end up in an event log in the
// temporary folder. Tests judge the manager by reading that log back, not by looking inside it.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        PlatformServices::Install(engine, folder.path());
        ServiceLocator::Instance(engine);
        players = ServiceLocator::AddSystem<PlayerDataSystem>(engine);
    }
    // The manager started for a player on `level` in `cohort`.
    AdsManager& Start(int level, const std::optional<std::string>& cohort) {
        // The stored id is one below the level number, so level 4 is saved as 3.
        players->PlayerDataBase().SetLevelId(level - 1);
        // The manager asks for the cohort as it starts, so the cohort has to be set before the
        // component is created.
        TamselkitSdk::Of(engine).SetPlayerCohort(cohort);
        auto* ads = engine.CreateGameObject("Ads").AddComponent<AdsManager>();
        // The frame lets the manager finish starting, so its first calls are in the log when the
        // test goes on.
        engine.RunFrame();
        return *ads;
    }
    // The calls the service received since the manager started, by name.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& line : EventLogLines(folder.path())) {
            const std::string call = line.at("call");
            // The rfind with position 0 is a prefix test. Names that begin with "Debug" and the
            // closing of an interstitial are dropped, so neither disturbs the expected lists.
            if (call.rfind("Debug", 0) != 0 && call != "InterstitialClosed") {
                calls.push_back(line.at("service").get<std::string>() + " " + call +
                                (line.contains("shown") ? " shown" : ""));
            }
        }
        return calls;
    }

    TemporaryFolder folder;
    Engine engine;
    PlayerDataSystem* players = nullptr;
};

struct InterstitialCase {
    // Used as the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // No value stands for a player without a cohort, which is not the same as a cohort with an
    // unknown name.
    std::optional<std::string> cohort;
    int level;
    bool won;
    // The expected outcome: whether an interstitial is shown after the race.
    bool asked;
};

class InterstitialTest : public AdsManagerTest,
                         public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialTest, AskedPastTheFreeLevelsAfterAWinOrALossTheCohortAllows) {
    const InterstitialCase& test = GetParam();
    AdsManager& ads = Start(test.level, test.cohort);
    // Starting already logs calls, so only the growth from here on belongs to the race.
    const std::size_t before = Calls().size();
    ads.ShowInterstitialAfterRace(test.won);
    const std::vector<std::string> after = Calls();
    // From level 4 on, the start logs a shown banner too, so the last entry has to be the
    // interstitial itself. With nothing shown, the last entry is still one from the start or some
    // other call.
    const bool asked = !after.empty() && after.back() == "tamselkit ShowInterstitial shown";
    EXPECT_EQ(asked, test.asked) << test.name;
    // Leaves room for one call beside the interstitial, but no more.
    EXPECT_LE(after.size() - before, 2u);
}

// Levels 3 and 4 without a cohort mark the threshold. The cohort cases mostly use level 10, where
// the level no longer decides, so won or lost makes the difference: the two NoAdsOnLose cohorts
// stay quiet after a loss, while "Control" acts like no cohort. The level 2 case shows that a win
// doesn't lift the threshold.
INSTANTIATE_TEST_SUITE_P(
    CohortsAndLevels, InterstitialTest,
    ::testing::Values(InterstitialCase{"NoneLevel3Won", std::nullopt, 3, true, false},
                      InterstitialCase{"NoneLevel4Won", std::nullopt, 4, true, true},
                      InterstitialCase{"NoneLevel4Lost", std::nullopt, 4, false, true},
                      InterstitialCase{"EveryOtherLevelLost", "EveryOtherLevel", 10, false, true},
                      InterstitialCase{"EveryOtherLevelNoAdsOnLoseLost",
                                       "EveryOtherLevelNoAdsOnLose", 10, false, false},
                      InterstitialCase{"EveryOtherLevelNoAdsOnLoseWon",
                                       "EveryOtherLevelNoAdsOnLose", 10, true, true},
                      InterstitialCase{"NoAdsOnLoseLost", "NoAdsOnLose", 10, false, false},
                      InterstitialCase{"NoAdsOnLoseWon", "NoAdsOnLose", 10, true, true},
                      InterstitialCase{"NoAdsOnLoseLevel2Won", "NoAdsOnLose", 2, true, false},
                      InterstitialCase{"OtherNameLost", "Control", 10, false, true},
                      InterstitialCase{"EmptyNameLost", "", 10, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    std::optional<std::string> cohort;
    int level;
    // The full list in order, compared as a whole, so an extra, missing or swapped call fails the
    // case.
    std::vector<std::string> calls;
};

class AdsStartTest : public AdsManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AdsStartTest, PacesByCohortShowsTheBannerByLevelAndReportsTheCohort) {
    const StartCase& test = GetParam();
    Start(test.level, test.cohort);
    EXPECT_EQ(Calls(), test.calls);
}

// Three rules overlap here. The pacing call appears only for the two EveryOtherLevel cohorts, the
// banner at levels 4 and 9 but not at 1, 2 or 3, and the analytics event only when a cohort is
// set. Where several apply, as for EveryOtherLevelNoAdsOnLose at level 9, pacing comes first, then
// the banner, then the event.
INSTANTIATE_TEST_SUITE_P(
    CohortsAndLevels, AdsStartTest,
    ::testing::Values(
        StartCase{"NoneLevel3", std::nullopt, 3, {"tamselkit GetPlayerCohort"}},
        StartCase{"NoneLevel4",
                  std::nullopt,
                  4,
                  {"tamselkit GetPlayerCohort", "tamselkit ShowBanner shown"}},
        StartCase{"EveryOtherLevelLevel2",
                  "EveryOtherLevel",
                  2,
                  {"tamselkit GetPlayerCohort", "tamselkit SetInterstitialsDisplayConditions",
                   "builtin_analytics CustomEvent"}},
        StartCase{"EveryOtherLevelNoAdsOnLoseLevel9",
                  "EveryOtherLevelNoAdsOnLose",
                  9,
                  {"tamselkit GetPlayerCohort", "tamselkit SetInterstitialsDisplayConditions",
                   "tamselkit ShowBanner shown", "builtin_analytics CustomEvent"}},
        StartCase{"NoAdsOnLoseLevel9",
                  "NoAdsOnLose",
                  9,
                  {"tamselkit GetPlayerCohort", "tamselkit ShowBanner shown",
                   "builtin_analytics CustomEvent"}},
        StartCase{
            "EmptyLevel1", "", 1, {"tamselkit GetPlayerCohort", "builtin_analytics CustomEvent"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ThePacingAndTheCohortEventCarryTheirValues) {
    Start(1, "EveryOtherLevel");
    const auto lines = EventLogLines(folder.path());
    // This is the raw log, with one line more than Calls would list, so pacing stands at index 2
    // and the event at 3. The size is asserted first because those indexes would otherwise run
    // past the end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], (nlohmann::json{{"service", "tamselkit"},
                                        {"call", "SetInterstitialsDisplayConditions"},
                                        {"delayBeforeFirstInterstitial", 30},
                                        {"delayBetweenInterstitials", 60},
                                        {"maxGamesBetweenInterstitials", 3},
                                        {"delayBetweenRewardedVideoAndInterstitial", 5}}));
    EXPECT_EQ(lines[3], (nlohmann::json{{"service", "builtin_analytics"},
                                        {"call", "CustomEvent"},
                                        {"name", "ABTest"},
                                        {"data", {{"Name", "EveryOtherLevel"}}}}));
}

TEST_F(AdsManagerTest, TheBannerComesOnceTheLevelPassesTheThresholdAndOnlyOnce) {
    AdsManager& ads = Start(3, std::nullopt);
    ads.CheckBanner();
    EXPECT_FALSE(ads.IsBannerShown);
    // Id 3 is level 4, the first level with a banner. The manager isn't restarted, so CheckBanner
    // has to read the level afresh.
    players->PlayerDataBase().SetLevelId(3);
    ads.CheckBanner();
    // The repeated call must add nothing: the final list holds a single ShowBanner.
    ads.CheckBanner();
    EXPECT_TRUE(ads.IsBannerShown);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"tamselkit GetPlayerCohort",
                                                 "tamselkit ShowBanner shown"}));
}

TEST_F(AdsManagerTest, TheReviveAndStartVideoSwitchesFollowTheLevel) {
    // Levels 3 and 4 sit on either side of the threshold. All four run in one engine, so an answer
    // kept from an earlier level would fail.
    for (const auto& [level, on] : {std::pair{1, false}, {3, false}, {4, true}, {12, true}}) {
        players->PlayerDataBase().SetLevelId(level - 1);
        EXPECT_EQ(ABTestManager::IsShowStartRV(engine), on) << "level " << level;
        EXPECT_EQ(ABTestManager::IsReviveForRV(engine), on) << "level " << level;
    }
    // The last level set was 12, where the switch was on, so the false below comes from the
    // missing player data and not from the level. A frame runs first, in case the removal takes
    // effect only then.
    ServiceLocator::RemoveSystem<PlayerDataSystem>(engine);
    engine.RunFrame();
    EXPECT_FALSE(ABTestManager::IsShowStartRV(engine));
}

}  // namespace
}  // namespace brickfall::testing
