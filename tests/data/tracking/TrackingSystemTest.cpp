/*
 * Checks what the two tracking systems write to the event log and when they write it. The fixture
 * installs the platform services on a temporary folder and adds a TrackingSystem; the tests call
 * it, or a ProgressionAnalyticsSystem added later, and read the log lines back from that folder.
 * Whole lines are compared, in order, so an extra call or property fails a test as well as a
 * missing one.
 */
#include <gtest/gtest.h>

#include "data/tracking/ProgressionAnalyticsSystem.h"
#include "data/tracking/TrackingSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "tests/support/EventLogLines.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// The folder is declared before the engine, so it is destroyed after it and is there as long as
// the engine may write to it. The services are installed before the system that reports through
// them.
class TrackingSystemTest : public ::testing::Test {
protected:
    TrackingSystemTest() {
        PlatformServices::Install(engine, folder.path());
        ServiceLocator::Instance(engine);
        tracking = ServiceLocator::AddSystem<TrackingSystem>(engine);
    }

    TemporaryFolder folder;
    Engine engine;
    TrackingSystem* tracking = nullptr;
};

TEST_F(TrackingSystemTest, TheBuildIdLeavesTheTrackersForTheFirstEventToMake) {
    // Setting the build id writes its own line but makes no tracker. The first event makes one and
    // the second reuses it, so the count stays at 1.
    tracking->ChangeBuildID("0.1.0");
    EXPECT_EQ(tracking->trackerCount(), 0u);
    tracking->ScreenVisit("Menu");
    EXPECT_EQ(tracking->trackerCount(), 1u) << "only the publisher's by default";
    tracking->ScreenVisit("Menu");
    EXPECT_EQ(tracking->trackerCount(), 1u);
    const auto lines = EventLogLines(folder.path());
    // One line for the build id and one for each of the two visits.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"service", "progression_analytics"},
                                        {"call", "SetBuildIdForAllPlatforms"},
                                        {"buildId", "0.1.0"}}));
    // The space at the end is part of the event name and must stay.
    EXPECT_EQ(lines[1]["eventName"], "Visit Screen ");
    EXPECT_EQ(lines[1]["properties"], (nlohmann::json{{"Screen", "Menu"}}));
}

TEST_F(TrackingSystemTest, TheLevelStartAddsTheLevelKeysToTheCallersOwnDictionary) {
    AnalyticsParameters parameters = {{"level_num", 5}};
    // The dictionary is changed in place. Both added values are strings, even the level number,
    // while the caller's own level_num stays the number 5.
    tracking->LevelStart("5", 5, parameters);
    EXPECT_EQ(parameters,
              (AnalyticsParameters{{"level_num", 5}, {"Level Id", "5"}, {"Level Number", "5"}}));
}

TEST_F(TrackingSystemTest, TheProgressionSystemInitialisesItsServiceAndReportsRounds) {
    // Adding the system is enough to log the Initialize call; no round has to start for it.
    auto* rounds = ServiceLocator::AddSystem<ProgressionAnalyticsSystem>(engine);
    rounds->RoundStart("r1");
    rounds->RoundEnd("r1", 7);
    const auto progression = [](nlohmann::json more) {
        more["service"] = "progression_analytics";
        return more;
    };
    // Only the end of a round carries a score. The build id fills progression01 although this test
    // never sets one.
    EXPECT_EQ(EventLogLines(folder.path()), (std::vector<nlohmann::json>{
                                                progression({{"call", "Initialize"}}),
                                                progression({{"call", "NewProgressionEvent"},
                                                             {"status", "Start"},
                                                             {"progression01", "0.1.0"},
                                                             {"progression02", "r1"}}),
                                                progression({{"call", "NewProgressionEvent"},
                                                             {"status", "Complete"},
                                                             {"progression01", "0.1.0"},
                                                             {"progression02", "r1"},
                                                             {"score", 7}}),
                                            }));
}

}  // namespace
}  // namespace brickfall::testing
