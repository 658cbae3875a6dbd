// The on-fire reward for clearing a building, and the start booster's timing.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// One jump, with or without a building on the track, and the on-fire index expected once the
// player has landed.
struct ClearCase {
    const char* name;
    bool building;
    int onFireAfterLanding;
};

class ClearedBuildingTest : public PlayerFixture,
                            public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearedBuildingTest, LandingAfterPassingAnIntactBuildingsTriggerRaisesTheOnFireLevel) {
    const ClearCase& test = GetParam();
    if (test.building) {
        // The empty object overrides none of the building's fields.
        Building(3.0f, nlohmann::json::object());
    }
    OldPlayerController& player = Player();
    Frames(3);
    player.StartRace();
    // On open track the wait is meant to fail: all 100 frames run, the result is false, and the
    // jump then starts with no obstacle noted.
    const bool passed = FramesUntil([&] { return player.haveObstacleInFront(); }, 100);
    EXPECT_EQ(passed, test.building) << test.name;
    // A quick tap: a steep jump from near the flat end of the sweep.
    Press();
    Frames(2);
    Release();
    // The wait for JUMPING must come first. The player is still ROLLING just after the release, so
    // waiting for ROLLING alone would end before the jump began.
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::JUMPING; }, 10)) << test.name;
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::ROLLING; }, 2000)) << test.name;
    EXPECT_EQ(player.onFireMeter()->onFireIndex(), test.onFireAfterLanding) << test.name;
    // The landing uses up the passed building, so a second landing cannot count it again.
    EXPECT_FALSE(player.haveObstacleInFront()) << test.name;
}

INSTANTIATE_TEST_SUITE_P(Jumps, ClearedBuildingTest,
                         ::testing::Values(ClearCase{"over a building", true, 1},
                                           ClearCase{"on open track", false, 0}));

TEST_F(PlayerFixture, APassedBuildingStopsCountingAfterAThirdOfASecondOfRolling) {
    Building(3.0f, nlohmann::json::object());
    OldPlayerController& player = Player();
    Frames(3);
    player.StartRace();
    ASSERT_TRUE(FramesUntil([&] { return player.haveObstacleInFront(); }, 100));
    // The two waits straddle the limit: the first stops 0.04 s short of it, and the second brings
    // the total to 0.02 s past it. The margins leave room for the flag being noticed and cleared
    // on whole frames.
    Seconds(OldPlayerController::kObstacleInFrontWhileRolling - 0.04f);
    EXPECT_TRUE(player.haveObstacleInFront());
    Seconds(0.06f);
    EXPECT_FALSE(player.haveObstacleInFront());
}

TEST_F(PlayerFixture, TheStartBoosterCheersForOneOfItsPowerupsAfterItsDelay) {
    OldPlayerController& player = Player();
    Frames(3);
    player.StartRace();
    player.UsePowerUp(2.0f);
    // The delay is 2 s: nothing may be heard at 1.96 s, and exactly one cheer must have come by
    // 2.02 s.
    Seconds(1.96f);
    EXPECT_TRUE(hud->calls.empty());
    Seconds(0.06f);
    ASSERT_EQ(hud->calls.size(), 1u);
    // The test accepts any one of the four, so it does not depend on which the booster picks.
    // `std::find` returns `end()` for a cheer outside the list, which fails the check below.
    const std::vector<std::string> booster{"cheer 1", "cheer 2", "cheer 3", "cheer 4"};
    EXPECT_NE(std::find(booster.begin(), booster.end(), hud->calls.front()), booster.end())
        << hud->calls.front();
}

}  // namespace
}  // namespace brickfall::testing
