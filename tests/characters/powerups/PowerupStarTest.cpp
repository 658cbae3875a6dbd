// The star: which powerup it grants to whom, its collected and respawned states, and the
// bots passing stars by the player's rules.
#include <gtest/gtest.h>

#include <set>

#include "characters/powerups/PowerupStarController.h"
#include "engine/core/Random.h"
#include "tests/characters/powerups/PowerupFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;
using Types = std::set<PowerupType>;

// Expected pools for a drawn powerup. FREEZE is the one difference between the two halves, and
// HIT_BAR is in neither, so in the table below it is granted only by a star fixed to it.
const Types kFrontHalf{PowerupType::ROLL, PowerupType::JETPACK, PowerupType::BOULDER};
const Types kBackHalf{PowerupType::ROLL, PowerupType::JETPACK, PowerupType::BOULDER,
                      PowerupType::FREEZE};

// NONE in `forced` or `fixed` leaves that override unset; with both unset the powerup is drawn by
// race position. `position` counts from 1 for the leader, up to `total`. `grants` is the complete
// set of types the case may yield.
struct GrantCase {
    const char* name;
    PowerupType forced;
    PowerupType fixed;
    int position;
    int total;
    Types grants;
};

class GrantTableTest : public ::testing::TestWithParam<GrantCase> {};

// Over many seeded draws, only the case's types come, and each of them does.
TEST_P(GrantTableTest, GrantsExactlyItsTypes) {
    const GrantCase& test = GetParam();
    // A fixed seed gives the same draws on every run, so a failure can be repeated.
    Random random(7);
    Types drawn;
    // Enough draws that a possible type is not missed by chance: were four types equally likely,
    // one would stay away with probability 0.75^400, about 1e-50.
    for (int draw = 0; draw < 400; ++draw) {
        drawn.insert(PowerupStarController::Grant(test.forced, test.fixed, test.position,
                                                  test.total, random));
    }
    // Comparing whole sets fails both on a type that should not come and on one that never came.
    EXPECT_EQ(drawn, test.grants) << test.name;
}

// The halves meet at position / total = 0.5: 3 of 6 still draws from the front pool, while 4 of 6
// and 2 of 2 draw from the back one. The override cases fix the precedence: forced beats fixed,
// and fixed beats the draw.
INSTANTIATE_TEST_SUITE_P(
    Stars, GrantTableTest,
    ::testing::Values(
        GrantCase{"the leader", PowerupType::NONE, PowerupType::NONE, 1, 6, kFrontHalf},
        GrantCase{"3rd of 6, one half exactly", PowerupType::NONE, PowerupType::NONE, 3, 6,
                  kFrontHalf},
        GrantCase{"4th of 6", PowerupType::NONE, PowerupType::NONE, 4, 6, kBackHalf},
        GrantCase{"last of 2", PowerupType::NONE, PowerupType::NONE, 2, 2, kBackHalf},
        GrantCase{"forced", PowerupType::JETPACK, PowerupType::NONE, 6, 6, {PowerupType::JETPACK}},
        GrantCase{
            "a fixed star", PowerupType::NONE, PowerupType::HIT_BAR, 1, 6, {PowerupType::HIT_BAR}},
        GrantCase{"forced over fixed",
                  PowerupType::BOULDER,
                  PowerupType::HIT_BAR,
                  1,
                  6,
                  {PowerupType::BOULDER}}));

// Two generators with one seed advance in step, so the grants agree only while Grant takes its
// chance from the generator passed in. Position 5 of 6 draws from the larger pool.
TEST(GrantTableTest, ASeedReplaysTheSameGrants) {
    Random first(42);
    Random second(42);
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(PowerupStarController::Grant(PowerupType::NONE, PowerupType::NONE, 5, 6, first),
                  PowerupStarController::Grant(PowerupType::NONE, PowerupType::NONE, 5, 6, second));
    }
}

class StarTest : public PowerupFixture {
protected:
    bool ColliderOn(const PowerupStarController& star) {
        return star.GetComponent<Collider>()->enabled();
    }
};

TEST_F(StarTest, ACollectedStarSwitchesOffAfterASecondAndComesBackAfterItsDelay) {
    powerups->powerupBoxRespawnDelay = 2.0f;
    PowerupStarController& star = Star(50.0f);
    Frames(1);
    star.OnCollected();
    Seconds(0.96f);
    EXPECT_TRUE(ColliderOn(star)) << "racers entering during the first second collect it too";
    Seconds(0.06f);
    EXPECT_FALSE(ColliderOn(star));
    Seconds(0.9f);
    EXPECT_FALSE(ColliderOn(star));
    Seconds(0.1f);
    EXPECT_TRUE(ColliderOn(star));
}

// Here the return, at 0.5 s, falls before the switch-off, at 1 s. By 1.5 s both moments have
// passed, and a switch-off applied after the return would leave the star off for good.
TEST_F(StarTest, AStarBackSoonerThanASecondStaysOn) {
    powerups->powerupBoxRespawnDelay = 0.5f;
    PowerupStarController& star = Star(50.0f);
    Frames(1);
    star.OnCollected();
    Seconds(1.5f);
    EXPECT_TRUE(ColliderOn(star));
}

TEST_F(StarTest, ThePlayerPassingAFixedStarGetsItsPowerupAfterThePickupDelay) {
    Star(3.0f, PowerupType::BOULDER);
    OldPlayerController& player = Player();
    StartRace(player);
    // The cheer marks the start of the pickup delay. ASSERT ends the test if it doesn't come, so
    // front() below is not read from an empty list.
    ASSERT_TRUE(FramesUntil([&] { return hud->calls.size() == 1; }, 300));
    EXPECT_EQ(hud->calls.front(), "cheer 3");
    // Brackets the delay: nothing is used 0.04 s before it is over, and the powerup is there 0.02
    // s after.
    Seconds(PowerupStar::kPickupDelay - 0.04f);
    EXPECT_TRUE(player.powerups()->used().empty());
    Seconds(0.06f);
    EXPECT_EQ(player.powerups()->used(), std::vector<PowerupType>{PowerupType::BOULDER});
}

// A ROLL ignores presses: picked while the tutorial waits for one, it ends the hint and its
// near-freeze slow motion instead of leaving them unanswerable for the whole roll.
TEST_F(StarTest, ARollPickedWhileATutorialHintWaitsEndsTheHint) {
    // The star stands before the building, so the ROLL is already collected, with its delay still
    // running, when the hint for the building comes up.
    Star(2.0f, PowerupType::ROLL);
    Building(5.0f, {{"_botJumpAngleMin", 40}, {"_botJumpAngleMax", 50}});
    OldPlayerController& player = Player();
    StartRace(player);
    player.EnableTutorialMode(false);
    ASSERT_TRUE(
        FramesUntil([&] { return !hud->calls.empty() && hud->calls.back() == "hold"; }, 300));
    EXPECT_LT(timeScale(), 0.1f);
    // The wait is 3000 frames instead of 300 because game time now runs at less than a tenth of
    // its speed.
    ASSERT_TRUE(FramesUntil([&] { return player.IsOnRollingPowerupMode(); }, 3000));
    EXPECT_EQ(hud->calls.back(), "hide");
    EXPECT_EQ(player.tutorialState(), OldPlayerController::TutorialStates::NONE);
    EXPECT_EQ(timeScale(), 1.0f);
}

// `used` lists what the bot must have used by the end; empty means the star is spent with nothing
// granted.
struct BotStarCase {
    const char* name;
    bool botsUsePowerups;
    bool tutorial;
    std::vector<PowerupType> used;
};

class BotStarTest : public StarTest, public ::testing::WithParamInterface<BotStarCase> {};

// With the bots' powerups on, a bot passing a star is granted it as the player would be, a
// second and a quarter later; off, or on a tutorial level, it only uses the star up.
TEST_P(BotStarTest, ABotPassingAStar) {
    const BotStarCase& test = GetParam();
    powerups->botsUsePowerups = test.botsUsePowerups;
    PowerupStarController& star = Star(3.0f, PowerupType::BOULDER, kBotLine);
    BotController& bot = Bot();
    OldPlayerController& player = Player();
    StartRace(player);
    if (test.tutorial) {
        bot.EnableTutorialMode();
    }
    // The collider goes off a second after the collection. The further second below puts the
    // checks about two seconds after it, past the moment a grant would arrive.
    ASSERT_TRUE(FramesUntil([&] { return !ColliderOn(star); }, 400)) << test.name;
    Seconds(1.0f);
    EXPECT_EQ(bot.powerups()->used(), test.used) << test.name;
    // The expected index is 1 in all three cases, so the meter does not depend on the powerup
    // being granted.
    EXPECT_EQ(bot.onFireMeter()->onFireIndex(), 1) << test.name;
    EXPECT_TRUE(player.powerups()->used().empty()) << test.name;
}

// The tutorial case keeps the bots' powerups on, so its empty list can come only from the tutorial
// mode.
INSTANTIATE_TEST_SUITE_P(
    Bots, BotStarTest,
    ::testing::Values(BotStarCase{"bots take powerups", true, false, {PowerupType::BOULDER}},
                      BotStarCase{"bots only use stars up", false, false, {}},
                      BotStarCase{"a tutorial level", true, true, {}}));

}  // namespace
}  // namespace brickfall::testing
