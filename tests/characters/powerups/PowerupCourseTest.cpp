// Each powerup's course on a small track with real physics: what it does, for exactly how
// long its settings say, and what ends it.
#include <gtest/gtest.h>

#include "characters/powerups/PowerupBoulderController.h"
#include "characters/powerups/PowerupStarController.h"
#include "tests/characters/powerups/PowerupFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;
using Jetpack = CharacterController::PowerupJetpackStates;
using JumpStates = BotController::JumpStates;

class PowerupCourseTest : public PowerupFixture {
protected:
    OldPlayerController& RacingPlayer() {
        OldPlayerController& player = Player();
        StartRace(player);
        return player;
    }
    GameObject& JetpackOf(const CharacterController& racer) {
        return racer.powerups()->jetpack()->gameObject();
    }
    GameObject& IceOf(const CharacterController& racer) {
        return racer.powerups()->ice()->gameObject();
    }
    PowerupBoulderController* LiveBoulder() {
        return engine.FindObjectOfType<PowerupBoulderController>();
    }
    PowerupHitBarController* LiveHitBar() {
        return engine.FindObjectOfType<PowerupHitBarController>();
    }
    float ForwardSpeed(const CharacterController& racer) { return racer.rigidBody()->velocity().z; }
    // A hole the racer is in now: its trigger reaches down to the track, and the racer is
    // put back 12 m before it and 3.5 m up (spawnDistanceFromHoles), dropping onto the track.
    void DropIntoHole(const CharacterController& racer) {
        const glm::vec3 at = racer.transform().position();
        GameObject& hole = Box("Hole", {at.x, 7.0f, at.z}, {1, 14, 1});
        hole.GetComponent<Collider>()->SetIsTrigger(true);
        hole.SetTag("Hole");
        Frames(2);
    }
};

TEST_F(PowerupCourseTest, RollDrivesThePlayerAtTheRollSpeedForItsDurationAndARepickRestartsIt) {
    powerups->powerupRollDuration = 1.0f;
    powerups->powerupRollSpeed = 400.0f;
    OldPlayerController& player = RacingPlayer();
    const float ownSpeed = ForwardSpeedOf(settings->onFireData[0].rollSpeed);
    EXPECT_NEAR(ForwardSpeed(player), ownSpeed, 0.1f);

    player.OnPowerupPicked(PowerupType::ROLL);
    Frames(2);
    EXPECT_TRUE(player.IsOnRollingPowerupMode());
    EXPECT_NEAR(ForwardSpeed(player), ForwardSpeedOf(400.0f), 0.1f);
    Press();
    Frames(2);
    EXPECT_FALSE(player.preparingJump()) << "a ROLL ignores presses";
    Release();

    // Half way through, a second ROLL: one full duration from there.
    Seconds(0.5f - 0.08f);
    player.OnPowerupPicked(PowerupType::ROLL);
    Seconds(0.96f);
    EXPECT_TRUE(player.IsOnRollingPowerupMode());
    Seconds(0.06f);
    EXPECT_FALSE(player.IsOnRollingPowerupMode());
    Frames(2);
    EXPECT_NEAR(ForwardSpeed(player), ownSpeed, 0.1f);
    EXPECT_EQ(player.powerups()->used(),
              (std::vector<PowerupType>{PowerupType::ROLL, PowerupType::ROLL}));
}

TEST_F(PowerupCourseTest, JetpackIsCarriedToTheNextJumpLaunchesItAtItsForceAndHidesOnLanding) {
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::JETPACK);
    EXPECT_TRUE(JetpackOf(player).activeSelf());
    player.OnPowerupPicked(PowerupType::JETPACK);
    EXPECT_TRUE(JetpackOf(player).activeSelf()) << "a second JETPACK changes nothing";

    Press();
    Frames(3);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::JUMPING; }, 10));
    EXPECT_TRUE(player.IsJumpingWithJetpack());
    // The take-off speed, less one step of gravity.
    EXPECT_NEAR(glm::length(player.rigidBody()->velocity()), powerups->powerupJetPackJumpForce,
                0.25f);
    EXPECT_TRUE(JetpackOf(player).activeSelf());
    // The root tilts along the jump; the jetpack stays upright on the racer's back.
    Frames(1);
    const Transform& worn = JetpackOf(player).transform();
    EXPECT_GT(glm::dot(worn.up(), glm::vec3(0, 1, 0)), 0.999f);
    EXPECT_NEAR(
        glm::distance(worn.position(), player.transform().position() + glm::vec3(0, 0.3f, -0.2f)),
        0.0f, 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::ROLLING; }, 3000));
    EXPECT_FALSE(player.IsJumpingWithJetpack());
    EXPECT_FALSE(JetpackOf(player).activeSelf());
}

TEST_F(PowerupCourseTest, BoulderRollsAtItsSpeedAndKnocksOverOnlyTheFirstIntactBuilding) {
    powerups->powerupBoulderSpeed = 500.0f;
    OldPlayerController& player = RacingPlayer();
    BuildingController& first = Wall(30.0f);
    BuildingController& second = Wall(60.0f);
    const glm::vec3 launchedAt = player.transform().position();
    player.OnPowerupPicked(PowerupType::BOULDER);
    ASSERT_NE(LiveBoulder(), nullptr);
    EXPECT_NEAR(glm::distance(LiveBoulder()->transform().position(), launchedAt), 0.0f, 0.05f);
    Frames(10);
    ASSERT_NE(LiveBoulder(), nullptr);
    EXPECT_NEAR(LiveBoulder()->GetComponent<Rigidbody>()->velocity().z, ForwardSpeedOf(500.0f),
                0.1f);
    ASSERT_TRUE(FramesUntil([&] { return LiveBoulder() == nullptr; }, 400));
    EXPECT_TRUE(first.isTouched());
    EXPECT_FALSE(second.isTouched());
}

TEST_F(PowerupCourseTest, ABoulderIntoAHoleGoesWithoutTouchingTheBuildingBeyond) {
    OldPlayerController& player = RacingPlayer();
    GameObject& hole = Box("Hole", {0, 0.5f, 15}, {4, 2, 2});
    hole.GetComponent<Collider>()->SetIsTrigger(true);
    hole.SetTag("Hole");
    BuildingController& beyond = Wall(30.0f);
    player.OnPowerupPicked(PowerupType::BOULDER);
    ASSERT_TRUE(FramesUntil([&] { return LiveBoulder() == nullptr; }, 200));
    Frames(60);
    EXPECT_FALSE(beyond.isTouched());
}

TEST_F(PowerupCourseTest, FreezeStopsEveryOtherRacerForItsDurationThenTheyRollOn) {
    powerups->powerupFreezeDuration = 1.0f;
    BotController& bot = Bot();
    BotController& finished = Bot(-kBotLine);
    OldPlayerController& player = RacingPlayer();
    finished.GoToPodium({-kBotLine, 0, 60});
    const float rollSpeed = ForwardSpeedOf(settings->onFireData[0].rollSpeed);
    EXPECT_NEAR(ForwardSpeed(bot), rollSpeed, 0.1f);

    player.OnPowerupPicked(PowerupType::FREEZE);
    EXPECT_EQ(bot.state(), States::FREEZED);
    EXPECT_TRUE(IceOf(bot).activeSelf());
    EXPECT_EQ(finished.state(), States::END) << "a finished racer is not frozen";
    EXPECT_EQ(player.state(), States::ROLLING);
    // No longer driven: the body only slides on, slowing down.
    Seconds(0.5f);
    EXPECT_LT(ForwardSpeed(bot), rollSpeed);
    const float frozenZ = bot.transform().position().z;
    Seconds(0.46f);
    EXPECT_EQ(bot.state(), States::FREEZED);
    EXPECT_LT(bot.transform().position().z - frozenZ, rollSpeed * 0.46f);
    Seconds(0.06f);
    EXPECT_EQ(bot.state(), States::ROLLING);
    EXPECT_FALSE(IceOf(bot).activeSelf());
    Frames(2);
    EXPECT_NEAR(ForwardSpeed(bot), rollSpeed, 0.1f);
}

// Frozen while aiming, the player lets go of the aim: its slow motion would stretch the
// freeze several times over, with every press ignored.
TEST_F(PowerupCourseTest, AFreezeEndsThePlayersAimAndItsSlowMotion) {
    BotController& bot = Bot();
    OldPlayerController& player = RacingPlayer();
    Press();
    Frames(3);
    ASSERT_TRUE(player.preparingJump());
    ASSERT_LT(timeScale(), 1.0f);
    bot.OnPowerupPicked(PowerupType::FREEZE);
    ASSERT_EQ(player.state(), States::FREEZED);
    Seconds(0.5f);
    EXPECT_FALSE(player.preparingJump());
    EXPECT_EQ(timeScale(), 1.0f);
}

// The freeze sets the bot upright, off the tilt it had taken for its leap; thawed, it tilts
// again and leaps rather than wait at the building for ever.
TEST_F(PowerupCourseTest, ABotFrozenOnThePointOfItsLeapLeapsOnceItThaws) {
    powerups->powerupFreezeDuration = 0.5f;
    BotController& bot = Bot();
    OldPlayerController& player = RacingPlayer();
    Building(15.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 30}, {"_jumpForced", true}});
    ASSERT_TRUE(FramesUntil([&] { return bot.jumpState() == JumpStates::READY_TO_JUMP; }, 600));
    player.OnPowerupPicked(PowerupType::FREEZE);
    ASSERT_EQ(bot.state(), States::FREEZED);
    EXPECT_TRUE(FramesUntil([&] { return bot.state() == States::JUMPING; }, 60))
        << "still in state " << static_cast<int>(bot.state()) << " at z "
        << bot.transform().position().z;
}

TEST_F(PowerupCourseTest, ASecondFreezeWhileFrozenChangesNothing) {
    powerups->powerupFreezeDuration = 1.0f;
    BotController& bot = Bot();
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::FREEZE);
    Seconds(0.5f);
    player.OnPowerupPicked(PowerupType::FREEZE);
    Seconds(0.56f);
    EXPECT_EQ(bot.state(), States::ROLLING);
}

TEST_F(PowerupCourseTest, AFreezeEndedEarlyLeavesNoThawBehindToCutTheNextOneShort) {
    powerups->powerupFreezeDuration = 2.0f;
    BotController& bot = Bot();
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::FREEZE);
    Seconds(0.3f);
    // A fall into a hole ends the freeze at once.
    DropIntoHole(bot);
    EXPECT_NE(bot.state(), States::FREEZED);
    ASSERT_TRUE(FramesUntil([&] { return bot.state() == States::ROLLING; }, 300));
    player.OnPowerupPicked(PowerupType::FREEZE);
    ASSERT_EQ(bot.state(), States::FREEZED);
    // The first freeze's thaw falls due during this one, which still lasts its full time.
    Seconds(1.9f);
    EXPECT_EQ(bot.state(), States::FREEZED);
    Seconds(0.56f);
    EXPECT_EQ(bot.state(), States::ROLLING);
}

TEST_F(PowerupCourseTest, HitBarTravelsWithItsCarrierKnocksDownTheBotItTouchesAndEndsOnTime) {
    powerups->powerupHitBarDuration = 1.0f;
    BotController& bot = Bot(kBotLine, 1.0f);
    BotController& faraway = Bot(2 * kBotLine);
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::HIT_BAR);
    PowerupHitBarController* bar = LiveHitBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(player.IsOnHitBarPowerupMode());
    player.OnPowerupPicked(PowerupType::HIT_BAR);
    EXPECT_EQ(engine.FindObjectsOfType<PowerupHitBarController>().size(), 1u)
        << "a second HIT_BAR while one is live is ignored";
    Frames(5);
    EXPECT_NEAR(
        glm::distance(bar->transform().position(),
                      player.transform().position() + powerups->powerupHitBarOffsetPosition),
        0.0f, 0.3f);
    EXPECT_EQ(bot.state(), States::OBSTACLE_HIT);
    EXPECT_EQ(faraway.state(), States::ROLLING);
    EXPECT_EQ(player.state(), States::ROLLING) << "its carrier is never hit";
    Seconds(1.0f - 0.14f);
    EXPECT_NE(LiveHitBar(), nullptr);
    Seconds(0.06f);
    EXPECT_EQ(LiveHitBar(), nullptr);
    EXPECT_FALSE(player.IsOnHitBarPowerupMode());
}

TEST_F(PowerupCourseTest, TheCarriersKnockDownEndsItsHitBar) {
    OldPlayerController& player = RacingPlayer();
    Wall(4.0f);
    player.OnPowerupPicked(PowerupType::HIT_BAR);
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::OBSTACLE_HIT; }, 300));
    Frames(1);
    EXPECT_EQ(LiveHitBar(), nullptr);
    EXPECT_FALSE(player.IsOnHitBarPowerupMode());
}

struct BarCase {
    const char* name;
    // Who carries the bar and who it reaches, on the neighbouring line.
    bool playerCarries;
    PowerupType reachedHas;
    States reachedAfter;
};

class HitBarReachTest : public PowerupCourseTest, public ::testing::WithParamInterface<BarCase> {
protected:
    // A star on the player's line that grants a ROLL the way the player picks one up.
    void RollStarAhead() {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& star = engine.CreateGameObject("Star");
        star.SetTag("Cheering");
        star.transform().SetPosition({0, 0.6f, 2});
        star.AddComponent<SphereCollider>()->SetIsTrigger(true);
        ReadInto(*star.AddComponent<PowerupStarController>(),
                 {{"_fixedPowerupType", std::string(EnumName(PowerupType::ROLL))}});
    }
};

// A bar knocks down whoever it reaches, the player too when a bot carries it, except a racer
// on a ROLL (the player's invincibility comes with its pickup) or a frozen one.
TEST_P(HitBarReachTest, TheBarKnocksDownTheRacerItReachesUnlessItIsInvincibleOrFrozen) {
    const BarCase& test = GetParam();
    powerups->powerupFreezeDuration = 1.0f;
    if (!test.playerCarries && test.reachedHas == PowerupType::ROLL) {
        RollStarAhead();
    }
    BotController& bot = Bot(kBotLine, 0.0f);
    OldPlayerController& player = RacingPlayer();
    CharacterController& carrier = test.playerCarries ? static_cast<CharacterController&>(player)
                                                      : static_cast<CharacterController&>(bot);
    CharacterController& reached = test.playerCarries ? static_cast<CharacterController&>(bot)
                                                      : static_cast<CharacterController&>(player);
    if (test.reachedHas == PowerupType::ROLL && !test.playerCarries) {
        ASSERT_TRUE(FramesUntil([&] { return player.IsOnRollingPowerupMode(); }, 300));
        // The bot catches up beside the rolling player.
        bot.transform().SetPosition(player.transform().position() + glm::vec3(kBotLine, 0, 0));
    } else if (test.reachedHas == PowerupType::FREEZE) {
        carrier.OnPowerupPicked(PowerupType::FREEZE);
    } else {
        reached.OnPowerupPicked(test.reachedHas);
    }
    carrier.OnPowerupPicked(PowerupType::HIT_BAR);
    Frames(5);
    EXPECT_EQ(reached.state(), test.reachedAfter) << test.name;
    EXPECT_EQ(carrier.state(), States::ROLLING) << test.name;
    if (test.reachedHas == PowerupType::FREEZE) {
        ASSERT_TRUE(FramesUntil([&] { return reached.state() != States::FREEZED; }, 100));
        EXPECT_EQ(reached.state(), States::ROLLING) << test.name << ": thawed, not knocked down";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, HitBarReachTest,
    ::testing::Values(BarCase{"a bot's bar reaches the player", false, PowerupType::NONE,
                              States::OBSTACLE_HIT},
                      BarCase{"the player on a ROLL", false, PowerupType::ROLL, States::ROLLING},
                      BarCase{"a bot on a ROLL", true, PowerupType::ROLL, States::ROLLING},
                      BarCase{"a frozen bot", true, PowerupType::FREEZE, States::FREEZED}));

// Two powerups in a row run side by side, each for its own time: the player rolls at the ROLL
// speed with the bar in front, the ROLL ends first and the bar stays on until its own end.
TEST_F(PowerupCourseTest, AHitBarAndThenARollRunSideBySideEachForItsOwnTime) {
    powerups->powerupHitBarDuration = 1.5f;
    powerups->powerupRollDuration = 0.8f;
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::HIT_BAR);
    Seconds(0.2f);
    player.OnPowerupPicked(PowerupType::ROLL);
    Frames(2);
    EXPECT_TRUE(player.IsOnHitBarPowerupMode());
    EXPECT_NEAR(ForwardSpeed(player), ForwardSpeedOf(powerups->powerupRollSpeed), 0.1f);
    Seconds(0.8f);
    EXPECT_FALSE(player.IsOnRollingPowerupMode());
    EXPECT_TRUE(player.IsOnHitBarPowerupMode()) << "the ROLL's end leaves the bar";
    Frames(2);
    EXPECT_NEAR(ForwardSpeed(player), ForwardSpeedOf(settings->onFireData[0].rollSpeed), 0.1f);
    ASSERT_TRUE(FramesUntil([&] { return !player.IsOnHitBarPowerupMode(); }, 40));
    EXPECT_EQ(player.powerups()->used(),
              (std::vector<PowerupType>{PowerupType::HIT_BAR, PowerupType::ROLL}));
}

// Frozen in a jetpack flight, the player comes down still frozen: the jetpack ends there, with
// only its short invincibility after landing, and the next jump is an ordinary one.
TEST_F(PowerupCourseTest, AJetpackFlightCutShortByAFreezeEndsWhereItComesDown) {
    powerups->powerupJetPackJumpForce = 12.0f;
    powerups->powerupFreezeDuration = 4.0f;
    BotController& bot = Bot(kBotLine, -20.0f);
    OldPlayerController& player = RacingPlayer();
    player.OnPowerupPicked(PowerupType::JETPACK);
    Press();
    Frames(3);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return player.IsJumpingWithJetpack(); }, 10));
    Seconds(0.2f);
    bot.OnPowerupPicked(PowerupType::FREEZE);
    ASSERT_EQ(player.state(), States::FREEZED);
    ASSERT_TRUE(FramesUntil([&] { return !player.IsJumpingWithJetpack(); }, 300));
    EXPECT_EQ(player.state(), States::FREEZED);
    EXPECT_FALSE(JetpackOf(player).activeSelf());
    EXPECT_LE(player.timeInvincible(), powerups->powerupJetpackInvincibilityAfterLanding);
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::ROLLING; }, 300));
    Press();
    Frames(3);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::JUMPING; }, 10));
    EXPECT_NEAR(glm::length(player.rigidBody()->velocity()), settings->jumpForce, 0.25f);
}

struct EndCase {
    const char* name;
    bool podium;
};

class PowerupsEndTest : public PowerupCourseTest, public ::testing::WithParamInterface<EndCase> {};

// A hole ends every powerup, a freeze included, and the racer rolls on past it; the podium
// ends them too, a frozen racer thawing without being made to roll.
TEST_P(PowerupsEndTest, EveryPowerupEnds) {
    const EndCase& test = GetParam();
    BotController& bot = Bot();
    OldPlayerController& player = RacingPlayer();
    bot.OnPowerupPicked(PowerupType::FREEZE);
    ASSERT_EQ(player.state(), States::FREEZED);
    player.OnPowerupPicked(PowerupType::JETPACK);
    player.OnPowerupPicked(PowerupType::HIT_BAR);
    player.OnPowerupPicked(PowerupType::ROLL);
    ASSERT_TRUE(player.IsOnHitBarPowerupMode());
    if (test.podium) {
        player.GoToPodium({0, 0, 80});
        Frames(1);
        EXPECT_EQ(player.state(), States::END) << test.name;
    } else {
        DropIntoHole(player);
        EXPECT_TRUE(player.state() == States::AFTER_FALL_IN_HOLE ||
                    player.state() == States::ROLLING)
            << test.name;
    }
    EXPECT_FALSE(IceOf(player).activeSelf()) << test.name;
    EXPECT_FALSE(player.IsOnHitBarPowerupMode()) << test.name;
    EXPECT_EQ(LiveHitBar(), nullptr) << test.name;
    EXPECT_FALSE(JetpackOf(player).activeSelf()) << test.name;
    EXPECT_FALSE(player.IsJumpingWithJetpack()) << test.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, PowerupsEndTest,
                         ::testing::Values(EndCase{"a hole", false}, EndCase{"the podium", true}));

}  // namespace
}  // namespace brickfall::testing
