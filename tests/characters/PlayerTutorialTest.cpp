// The tutorial's hold and release hints under scripted input.
#include <gtest/gtest.h>

#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;
using Tutorial = OldPlayerController::TutorialStates;

// The mean of the bot angles of the first building: where the release hint comes.
constexpr float kTutorialAngle = 35.0f;

// Runs the same script twice; the parameter says whether the tutorial is the one with the powerup
// box.
class PlayerTutorialTest : public PlayerFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The limits 30 and 40 average to kTutorialAngle, so the two must be changed together.
        Building(4.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 40}});
        player = &Player();
        Frames(3);
        player->StartRace();
        player->EnableTutorialMode(GetParam());
    }
    // The hint's name as the HUD records it: with the powerup box, "hold" becomes "hold(box)". The
    // "hide" call has no such variant.
    std::string Screen(const std::string& name) const { return GetParam() ? name + "(box)" : name; }
    // Checks the whole state at once. `calls` is the complete HUD history since the start, so a
    // hint that is repeated, missing or out of order fails as well.
    void Expect(Tutorial tutorial, States state, float scale,
                const std::vector<std::string>& calls) {
        EXPECT_EQ(player->tutorialState(), tutorial);
        EXPECT_EQ(player->state(), state);
        EXPECT_FLOAT_EQ(timeScale(), scale);
        EXPECT_EQ(hud->calls, calls);
    }

    // Set in SetUp, because the building and the player are made there for each test; the fixture
    // does not delete it.
    OldPlayerController* player = nullptr;
};

TEST_P(PlayerTutorialTest, HintsWaitForHoldAndReleaseAndAnEarlyReleaseAsksAgain) {
    // Two different slow motions: `hint` applies while a hint waits for the player, `slow` while
    // the player is aiming.
    const float slow = settings->slowdownFactor;
    const float hint = settings->tutorialSlowdownFactor;
    const std::string hold = Screen("hold"), release = Screen("release");

    // Before the first building every touch is ignored.
    Press();
    Frames(3);
    Release();
    Frames(3);
    EXPECT_FALSE(player->preparingJump());
    Expect(Tutorial::JUMP_IGNORE_INPUT, States::ROLLING, 1.0f, {});

    ASSERT_TRUE(
        FramesUntil([&] { return player->tutorialState() != Tutorial::JUMP_IGNORE_INPUT; }));
    EXPECT_FLOAT_EQ(player->tutorialJumpAngle(), kTutorialAngle);
    Expect(Tutorial::JUMP_WAITING_AND_HOLDING_INPUT, States::ROLLING, hint, {hold});

    Press();
    Frames(2);
    EXPECT_TRUE(player->preparingJump());
    // The press hides the hint and swaps the time scale, but the tutorial state stays the same: it
    // covers both the wait for a press and the hold that follows.
    Expect(Tutorial::JUMP_WAITING_AND_HOLDING_INPUT, States::ROLLING, slow, {hold, "hide"});

    // Let go while the aim is still flatter than the building wants.
    Release();
    Frames(2);
    Expect(Tutorial::JUMP_WAITING_AND_HOLDING_INPUT, States::TUTORIAL_GAME_FREEZE, hint,
           {hold, "hide", hold});
    // The angle is taken after the freeze has begun, so 20 frames without change show that the
    // sweep has stopped, not merely slowed.
    const float heldAngle = player->jumpAngle();
    Frames(20);
    EXPECT_EQ(player->jumpAngle(), heldAngle) << "the character's steps stop";

    // The next press resumes the aim where it stopped.
    Press();
    Frames(2);
    // The sweep runs downwards. An angle just under the held one, by less than a degree, means the
    // aim went on from where it stopped and did not start over.
    EXPECT_LT(player->jumpAngle(), heldAngle);
    EXPECT_GT(player->jumpAngle(), heldAngle - 1.0f);
    Expect(Tutorial::JUMP_WAITING_AND_HOLDING_INPUT, States::ROLLING, slow,
           {hold, "hide", hold, "hide"});

    ASSERT_TRUE(FramesUntil(
        [&] { return player->tutorialState() != Tutorial::JUMP_WAITING_AND_HOLDING_INPUT; }));
    // The release hint comes on a frame at or past the wanted angle, so the aim may be a little
    // below 35 but not under the lower end of the sweep.
    EXPECT_LE(player->jumpAngle(), kTutorialAngle);
    EXPECT_GE(player->jumpAngle(), kRange.x);
    Expect(Tutorial::JUMP_WAITING_RELEASE_INPUT, States::TUTORIAL_GAME_FREEZE, hint,
           {hold, "hide", hold, "hide", release});

    Release();
    Frames(1);
    // The release takes two frames to act: the first ends the tutorial and restores the time scale
    // with the player ROLLING, and only the second starts the jump.
    Expect(Tutorial::NONE, States::ROLLING, 1.0f, {hold, "hide", hold, "hide", release, "hide"});
    Frames(1);
    EXPECT_EQ(player->state(), States::JUMPING);
    // Ties the jump to the aim: the angle the player takes off at must match the one it held at
    // release, within a degree.
    EXPECT_NEAR(player->GetJumpAngle(), player->jumpAngle(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PlainAndPowerupBox, PlayerTutorialTest, ::testing::Bool());

TEST_F(PlayerFixture, SetupEndsTheTutorialForTheNextLevel) {
    OldPlayerController& player = Player();
    player.EnableTutorialMode(true);
    // A second Init on a player that is already set up must clear both the tutorial state and the
    // powerup box flag, or the next level would start inside the old tutorial.
    player.Init({0, 0.4f, 0}, timeManager, haptics, nullptr, hud, nullptr);
    EXPECT_EQ(player.tutorialState(), OldPlayerController::TutorialStates::NONE);
    EXPECT_FALSE(player.powerupTutorialEnabled());
}

}  // namespace
}  // namespace brickfall::testing
