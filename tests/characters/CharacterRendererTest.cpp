/*
 * Checks that calls on a CharacterRenderer leave the expected floats, flags and triggers on the
 * racer's Animator. The fixture holds one racer with its renderer and model, so a test calls the
 * renderer and reads the result from the model. Styles drawn at random are checked over many draws
 * from a fixed seed, which keeps the runs repeatable.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/characters/LooksFixture.h"

namespace brickfall::testing {
namespace {

class CharacterRendererTest : public LooksFixture {
protected:
    CharacterRendererTest() : racer(Racer()), renderer(Renderer(racer)), model(Model(racer)) {}

    // Must stay declared before renderer and model: members are initialised in declaration order,
    // and both of the others are looked up from this reference.
    GameObject& racer;
    CharacterRenderer& renderer;
    Animator& model;
};

TEST_F(CharacterRendererTest, RaceStartDrawsTheRacersOwnRunStyleForTheWholeRace) {
    engine.random().Seed(3);
    std::set<float> drawn;
    // Sixty draws are enough with this seed for each style to turn up, and the sorted set then
    // also shows that nothing outside 1 to 5 is drawn.
    for (int race = 0; race < 60; ++race) {
        renderer.OnRaceStart();
        drawn.insert(renderer.runAnimationIndex());
        EXPECT_FLOAT_EQ(model.GetFloat("runAnimationIndex"), renderer.runAnimationIndex());
    }
    EXPECT_THAT(drawn, ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(model.GetBool("rolling"));
    EXPECT_TRUE(model.GetTrigger("raceStart"));
}

struct RollCase {
    bool rollPowerup;
    bool hitBar;
    float runStyle;  // -1: the racer's own
};

class RollStyleTest : public CharacterRendererTest,
                      public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollStyleTest, RollPicksThePowerupsStyleOverTheRacersOwn) {
    renderer.OnRaceStart();
    // Raises the fall flag so that Roll has something to clear.
    renderer.Fall();
    renderer.Roll(GetParam().rollPowerup, GetParam().hitBar);
    // Style 0 is a real style, so only a negative number can stand for the racer's own. With both
    // flags set the expected style is 0 and not 6: the roll powerup wins over the hit bar.
    const float expected =
        GetParam().runStyle < 0 ? renderer.runAnimationIndex() : GetParam().runStyle;
    EXPECT_FLOAT_EQ(model.GetFloat("runAnimationIndex"), expected);
    EXPECT_TRUE(model.GetBool("rolling"));
    EXPECT_FALSE(model.GetBool("fall"));
    renderer.OnFire(false);
    EXPECT_FLOAT_EQ(model.GetFloat("runAnimationIndex"), renderer.runAnimationIndex())
        << "the powerup's end restores the racer's own style";
}

INSTANTIATE_TEST_SUITE_P(Powerups, RollStyleTest,
                         ::testing::Values(RollCase{false, false, -1.0f},
                                           RollCase{true, false, 0.0f}, RollCase{false, true, 6.0f},
                                           RollCase{true, true, 0.0f}));

TEST_F(CharacterRendererTest, JumpNeverRepeatsTheLastStyle) {
    engine.random().Seed(5);
    std::set<float> first;
    // Each fresh racer jumps once. Style 0 has to appear among the first jumps too, so the initial
    // last index must not rule it out. The counter hides the fixture's racer inside this loop.
    for (int racer = 0; racer < 40; ++racer) {
        GameObject& fresh = Racer();
        Renderer(fresh).Jump(30.0f);
        first.insert(Renderer(fresh).lastJumpIndex());
    }
    EXPECT_THAT(first, ::testing::ElementsAre(0, 1, 2, 3, 4)) << "any style can come first";

    // Matches no style, so the first jump passes the comparison whatever it draws.
    float previous = -1.0f;
    for (int jump = 0; jump < 200; ++jump) {
        renderer.Jump(12.0f);
        ASSERT_NE(renderer.lastJumpIndex(), previous);
        previous = renderer.lastJumpIndex();
        EXPECT_FLOAT_EQ(model.GetFloat("jumpAnimationIndex"), previous);
    }
    EXPECT_FALSE(model.GetBool("rolling"));
    EXPECT_FLOAT_EQ(model.GetFloat("jumpAngle"), 12.0f);
}

TEST_F(CharacterRendererTest, PodiumStopsEveryMoveAndNamesThePlace) {
    renderer.OnRaceStart();
    renderer.Knockdown();
    // Rolling, fall and knockdown have all been raised by now, so the loop below shows that
    // OnPodiumReached itself clears them.
    renderer.Fall();
    renderer.OnPodiumReached(2);
    EXPECT_EQ(model.GetInteger("position"), 2);
    for (const char* flag : {"rolling", "fall", "knockdown"}) {
        EXPECT_FALSE(model.GetBool(flag)) << flag;
    }
    renderer.StopDance();
    // -1 stands for no place, as a place of 2 was shown before.
    EXPECT_EQ(model.GetInteger("position"), -1);
    EXPECT_TRUE(model.GetTrigger("stopDance"));
}

TEST_F(CharacterRendererTest, HitsFreezesAndResetsSetTheirFlags) {
    renderer.Knockdown();
    EXPECT_TRUE(model.GetBool("knockdown"));
    renderer.Recover();
    EXPECT_FALSE(model.GetBool("knockdown"));
    EXPECT_TRUE(model.GetBool("rolling"));
    // Knockdown is raised again before Freeze and before Resett, so each of them is shown to clear
    // the flag by itself.
    renderer.Knockdown();
    renderer.Freeze();
    EXPECT_TRUE(model.GetBool("freezed"));
    EXPECT_FALSE(model.GetBool("knockdown"));
    renderer.Unfreeze();
    EXPECT_FALSE(model.GetBool("freezed"));
    renderer.Knockdown();
    renderer.Resett();
    EXPECT_TRUE(model.GetTrigger("reset"));
    EXPECT_FALSE(model.GetBool("knockdown"));
}

TEST_F(CharacterRendererTest, AnimationSpeedFollowsTheOnFireLevelOrTheRollPowerup) {
    renderer.ChangeAnimationSpeed(2, false);
    EXPECT_FLOAT_EQ(model.GetFloat("runSpeedAnim"), kLevelAnimationSpeeds[2]);
    renderer.ChangeAnimationSpeed(2, true);
    EXPECT_FLOAT_EQ(model.GetFloat("runSpeedAnim"), 1.75f);
    // Level 3 has no entry: the call logs an error and leaves the 1.75 from the roll powerup in
    // place.
    renderer.ChangeAnimationSpeed(3, false);
    EXPECT_FLOAT_EQ(model.GetFloat("runSpeedAnim"), 1.75f);
    EXPECT_THAT(log.Texts(LogLevel::Error), ::testing::ElementsAre("onFireData has no entry 3"));
}

TEST_F(CharacterRendererTest, VerticalSpeedFollowsTheFallingBody) {
    Steps(25);
    const float falling = racer.GetComponent<Rigidbody>()->velocity().y;
    // Makes sure the body is really falling, so the next comparison cannot pass on two zeros.
    EXPECT_LT(falling, -4.0f);
    EXPECT_FLOAT_EQ(model.GetFloat("verticalSpeed"), falling);
}

}  // namespace
}  // namespace brickfall::testing
