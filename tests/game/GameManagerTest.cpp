/*
 * Checks how GameManager builds a level, starts the round, slows time when the player dies and
 * rebuilds the track for a restart or the next level, and which levels begin with a tutorial.
 * GameManagerTest leaves Boot to each test, because saved progress has to be written first.
 * DeathRestartTest goes further in SetUp and plays through the menu up to the player's death.
 * Several tests keep the old level pointer and compare it afterwards to tell a rebuilt track from
 * an untouched one.
 */
#include <gtest/gtest.h>

#include "data/player/PlayerDataSystem.h"
#include "framework/ServiceLocator.h"
#include "game/race/CountDownManager.h"
#include "presentation/CameraController.h"
#include "tests/game/GameFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

class GameManagerTest : public GameFixture {
protected:
    // The level number in the saved progress, not the track object that manager().level() returns.
    int level() const {
        return ServiceLocator::GetSystem<PlayerDataSystem>(*engine)->PlayerDataBase().Level;
    }
};

TEST_F(GameManagerTest, LaunchBuildsTheTrackAndPutsThePlayerOnTheStartPoint) {
    ASSERT_TRUE(Boot());
    ASSERT_NE(manager().level(), nullptr);
    EXPECT_NE(manager().finishLine(), nullptr);
    OldPlayerController* racer = player();
    ASSERT_NE(racer, nullptr);
    EXPECT_EQ(manager().allCharacters().front().Get(), racer);
    EXPECT_EQ(racer->state(), States::START);
    const glm::vec3 at = racer->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_NEAR(at.z, 0.0f, 0.01f);
    // Only an upper bound, because frames have run since the player was placed and its exact
    // height is not fixed.
    EXPECT_LE(at.y, GameManager::kSpawnHeight);

    const auto* rig = engine->FindObjectOfType<CameraController>();
    EXPECT_EQ(rig->target(), racer);
    EXPECT_FLOAT_EQ(rig->transform().position().x, OtherSettingsBase{}.distanceBetweenPlayers);
}

TEST_F(GameManagerTest, StartGameRoundSetsThePlayerRolling) {
    ASSERT_TRUE(Boot());
    // Starts the round directly, without the menu or the countdown, so the flow machine takes no
    // part in this test.
    manager().StartGameRound();
    EXPECT_EQ(player()->state(), States::ROLLING);
    Frames(30);
    // 30 frames are half a second and the start is at z 0, so this asks for an average of more
    // than 2 units a second.
    EXPECT_GT(player()->transform().position().z, 1.0f);
}

TEST_F(GameManagerTest, AResetWhileThePlayerLiesDeadRestoresTimeAndStopsTheSlowDown) {
    // From level 4 on a knock-down kills the player instead of letting it recover.
    WriteProgress(5, 0);
    ASSERT_TRUE(Boot());
    manager().StartGameRound();
    // Stops the wait partway through the slow-down, so that the reset below meets it still
    // running.
    ASSERT_TRUE(FramesUntil([&] { return engine->time().timeScale() < 0.5f; }))
        << "the player never died against the first wall";
    EXPECT_TRUE(manager().isSlowingDown());

    const LevelController* before = manager().level();
    manager().ResetAndLaunchLevel();
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_FALSE(manager().isSlowingDown());
    // Another 1.5 seconds of frames would show a slow-down that had survived the reset, as it
    // would pull the time scale down again.
    Frames(90);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_NE(manager().level(), before);
    EXPECT_EQ(player()->state(), States::START);
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>().size(), 1u);
}

// From level 4 on a knock-down kills the player: time runs down to a stop and stays there
// until the crash menu's revive or restart.
class DeathRestartTest : public GameManagerTest {
protected:
    // Goes through the menu so that the flow is in GameplayState, which the crash menu's restart
    // is called on. The countdown is ended by hand only after that state is entered, and the
    // player then rolls into the first wall.
    void SetUp() override {
        WriteProgress(5, 0);
        ASSERT_TRUE(Boot());
        Tap();
        ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
        engine->FindObjectOfType<CountDownManager>(true)->OnCountDownAnimationFinished();
        ASSERT_TRUE(FramesUntil([&] { return manager().isSlowingDown(); }))
            << "the player never died against the first wall";
    }
};

TEST_F(DeathRestartTest, TimeStopsUntilTheCrashMenusRestartRebuildsTheLevel) {
    const LevelController* before = manager().level();
    ASSERT_TRUE(FramesUntil([&] { return engine->time().timeScale() == 0.0f; }));
    // Frames go on while game time stands still, which shows that nothing leaves the race by
    // itself.
    Frames(120);
    EXPECT_TRUE(InState(state<GameplayState>()));
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    state<GameplayState>().ResetLevelFromCrashMenu();
    // Called with the time scale at 0, so the restart must get through without waiting for game
    // time to pass.
    ASSERT_TRUE(FramesUntil([&] { return !InState(state<GameplayState>()); }));
    EXPECT_TRUE(InState(state<MainMenuState>()));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    Frames(40);
    EXPECT_NE(manager().level(), before);
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>().size(), 1u);
    EXPECT_EQ(player()->state(), States::START);
    // The next race is the same level's second attempt.
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
    EXPECT_EQ(level(), 5);
    // The first attempt was counted when SetUp entered the race, the second on entering it just
    // now.
    EXPECT_EQ(manager().playerData()->NumAttempts(), 2);
}

TEST_F(DeathRestartTest, ARevivedPlayerRacesOnAndTheLevelStays) {
    const LevelController* before = manager().level();
    player()->Revive();
    manager().EnablePhysics(true);
    // Three seconds of frames, long enough for a wrongly started rebuild or a renewed stop of time
    // to show in the checks below.
    Frames(180);
    EXPECT_TRUE(InState(state<GameplayState>()));
    EXPECT_EQ(manager().level(), before);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(GameManagerTest, GoToNextLevelSavesTheNextLevelAndRebuildsTheTrack) {
    ASSERT_TRUE(Boot());
    const LevelController* before = manager().level();
    manager().GoToNextLevel();
    // Checked before any frame runs: the new level is in memory and in the file as soon as
    // GoToNextLevel returns, while the track is rebuilt in the frames after.
    EXPECT_EQ(level(), 3);
    EXPECT_NE(data.Contents("player_data.json").find("\"Level\":3"), std::string::npos);
    Frames(2);
    EXPECT_NE(manager().level(), before);
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>().size(), 1u);
}

// One row of expected results. powerupTutorial is a separate flag, since level 1 has a tutorial
// without it and level 3 has both.
struct TutorialCase {
    int level;
    bool tutorial;
    bool powerupTutorial;
};

class GameManagerTutorialTest : public GameFixture,
                                public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(GameManagerTutorialTest, OnlyLevelsOneAndThreeStartATutorial) {
    WriteProgress(GetParam().level, 0);
    ASSERT_TRUE(Boot());
    // The tutorial fields are read after the round has started, not straight after Boot.
    manager().StartGameRound();
    EXPECT_EQ(player()->tutorialState() != OldPlayerController::TutorialStates::NONE,
              GetParam().tutorial);
    EXPECT_EQ(player()->powerupTutorialEnabled(), GetParam().powerupTutorial);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameManagerTutorialTest,
                         ::testing::Values(TutorialCase{1, true, false},
                                           TutorialCase{2, false, false},
                                           TutorialCase{3, true, true}));

}  // namespace
}  // namespace brickfall::testing
