/*
 * Checks how the on-fire level rises, falls, holds and resets, and that the fires, run animation
 * speed and roll speed agree with it. Each test drives the OnFireMeter of a racer built by
 * LooksFixture and compares the level with what is visible on the racer's children. The knockdown
 * tests also advance the clock, because that loss of level is delayed, while the other tests see
 * their results without running a frame.
 */
#include <gtest/gtest.h>

#include "tests/characters/LooksFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

class OnFireMeterTest : public LooksFixture {
protected:
    // The meter is looked up on the racer just created, so racer must stay declared before meter:
    // members are initialised in declaration order, whatever the order of this list.
    OnFireMeterTest() : racer(Racer()), meter(*racer.GetComponent<OnFireMeter>()) {}

    // Which fire entries are shown, as a string of 0s and 1s.
    std::string FiresShown() {
        std::string shown;
        for (const char* fire : {"Fire_0", "Fire_1", "Fire_2"}) {
            shown += Child(racer, fire).activeSelf() ? '1' : '0';
        }
        return shown;
    }
    // Read from the animator on the Visual child, so it shows the speed that reached the model and
    // not the meter's own figure.
    float runSpeedAnim() { return Model(racer).GetFloat("runSpeedAnim"); }

    GameObject& racer;
    OnFireMeter& meter;
};

TEST_F(OnFireMeterTest, LevelRisesOneStepAtATimeAndStopsAtTheLastEntry) {
    // Level n lights Fire_(n-1), as level 0 has no fire. The third call finds no level 3 in the
    // settings and must leave level 2 and its fire as they were.
    const struct {
        int level;
        const char* fires;
    } steps[] = {{1, "100"}, {2, "010"}, {2, "010"}};
    for (const auto& step : steps) {
        meter.IncreaseOnFire();
        EXPECT_EQ(meter.onFireIndex(), step.level);
        EXPECT_EQ(FiresShown(), step.fires) << "only the current level's fire shows";
        EXPECT_FLOAT_EQ(runSpeedAnim(), kLevelAnimationSpeeds[step.level]);
        EXPECT_FLOAT_EQ(meter.rollSpeed(), kLevelRollSpeeds[step.level]);
    }
}

TEST_F(OnFireMeterTest, KnockdownLosesTheWholeLevelAFifthOfASecondAfterTheContact) {
    meter.IncreaseOnFire();
    meter.IncreaseOnFire();
    meter.DecreaseOnFireAfterKnockdown();
    // Scheduled by name, so stopping the racer's sequences does not cancel it.
    meter.StopAllCoroutines();
    // The two waits straddle the delay of 0.2 seconds: nothing has changed after 0.16, and both
    // levels are gone after 0.22.
    Seconds(0.16f);
    EXPECT_EQ(meter.onFireIndex(), 2);
    EXPECT_EQ(FiresShown(), "010");
    Seconds(0.06f);
    EXPECT_EQ(meter.onFireIndex(), 0);
    EXPECT_EQ(FiresShown(), "000");
    EXPECT_FLOAT_EQ(runSpeedAnim(), kLevelAnimationSpeeds[0]);
    EXPECT_FLOAT_EQ(meter.rollSpeed(), kLevelRollSpeeds[0]);
}

TEST_F(OnFireMeterTest, KnockdownDelayRunsInScaledTime) {
    meter.IncreaseOnFire();
    engine.time().SetTimeScale(0.5f);
    meter.DecreaseOnFireAfterKnockdown();
    // At half speed 0.36 real seconds are 0.18 scaled ones, still short of the delay. The next
    // 0.06 bring the total to 0.21 and the level drops.
    Seconds(0.36f);
    EXPECT_EQ(meter.onFireIndex(), 1);
    Seconds(0.06f);
    EXPECT_EQ(meter.onFireIndex(), 0);
}

// Expected levels for a racer that already stands at level 1 when its state is forced. The
// decrease follows the attempted increase, so afterDecrease depends on both calls. The text in
// what becomes part of the test name, where GoogleTest does not accept spaces.
struct FrozenCase {
    const char* what;
    States state;
    float rollPowerupSeconds;
    int afterIncrease;
    int afterDecrease;
};

class OnFireMeterFrozenTest : public OnFireMeterTest,
                              public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(OnFireMeterFrozenTest, LevelHoldsWhereTheRacerCannotChangeIt) {
    // Raised before the state is forced, so that a blocked decrease can be told from a level that
    // was zero anyway.
    meter.IncreaseOnFire();
    racer.GetComponent<LooksRacer>()->Force(GetParam().state, GetParam().rollPowerupSeconds);
    meter.IncreaseOnFire();
    EXPECT_EQ(meter.onFireIndex(), GetParam().afterIncrease);
    meter.DecreaseOnFire();
    EXPECT_EQ(meter.onFireIndex(), GetParam().afterDecrease);
}

// Plain rolling allows both changes, going 1, 2, 0. A running roll powerup blocks both and stays
// at 1. A finished racer gains nothing but can still lose its level, going 1, 1, 0.
INSTANTIATE_TEST_SUITE_P(Cases, OnFireMeterFrozenTest,
                         ::testing::Values(FrozenCase{"Rolling", States::ROLLING, 0.0f, 2, 0},
                                           FrozenCase{"RollPowerup", States::ROLLING, 3.0f, 1, 1},
                                           FrozenCase{"Finished", States::END, 0.0f, 1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(OnFireMeterTest, FireTogglesIgnoreEntriesThatAreMissingOrGone) {
    // Level 2 would light this fire, so the second increase has to cope with a destroyed entry and
    // still raise the level.
    engine.DestroyImmediate(Child(racer, "Fire_1"));
    meter.IncreaseOnFire();
    meter.IncreaseOnFire();
    // Both indexes lie outside the three entries, 0 to 2, one on each side.
    meter.ToggleOnFireFX(-1, true);
    meter.ToggleOnFireFX(7, true);
    meter.UpdateOnFireFX({0, 0, 0});
    EXPECT_EQ(meter.onFireIndex(), 2);
    EXPECT_FALSE(Child(racer, "Fire_0").activeSelf());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(OnFireMeterTest, LevelStartClearsTheLevelAndEveryFire) {
    meter.IncreaseOnFire();
    // Lights a fire that does not belong to level 1, so the reset passes only if it clears more
    // than the current level's fire.
    meter.ToggleOnFireFX(2, true);
    meter.ResetOnFire();
    EXPECT_EQ(meter.onFireIndex(), 0);
    EXPECT_EQ(FiresShown(), "000");
}

}  // namespace
}  // namespace brickfall::testing
