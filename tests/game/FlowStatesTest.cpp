/*
 * Runs the booted game through its flow states, from the menu into a race, out through the camera
 * transition and the end screen and back to the menu, and checks what each step leaves in the
 * saved progress, the tracker events and the level object. Once a tap has started the race, the
 * tests call the state objects directly. Frames are run between such a call and the check of the
 * current state, because the state machine moves on as the engine steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/player/PlayerDataSystem.h"
#include "framework/ServiceLocator.h"
#include "game/flow/CamTransitionState.h"
#include "game/flow/EndGameState.h"
#include "game/race/CountDownManager.h"
#include "tests/game/GameFixture.h"
#include "tests/support/TrackerJournal.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using States = CharacterController::States;

class FlowStatesTest : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot());
        // Added after the boot, which creates the service locator, so the journal starts with the
        // menu and not with the launch.
        tracker = ServiceLocator::AddSystem<TrackerJournal>(*engine);
    }
    void EnterGameplay() {
        Tap();
        ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
    }
    const PlayerDataBase& progress() const {
        return ServiceLocator::GetSystem<PlayerDataSystem>(*engine)->PlayerDataBase();
    }

    TrackerJournal* tracker = nullptr;
};

TEST_F(FlowStatesTest, ATapDuringTheMenusFirstSecondStartsTheRaceOnceInputIsAccepted) {
    // Taken before Tap, because Tap runs frames itself while it waits for the button, and the
    // total below has to include that wait.
    const double entered = engine->time().time();
    Tap();
    Frames(30);
    EXPECT_TRUE(InState(state<MainMenuState>()));
    // Half a second on (30 frames at 60 a second) the tap is held in startLevel while the menu is
    // still the current state.
    EXPECT_TRUE(state<MainMenuState>().startLevel);
    ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
    EXPECT_NEAR(engine->time().time() - entered,
                MainMenuState::kShowDelay + MainMenuState::kInputDelay, 2 * kFrame);
}

TEST_F(FlowStatesTest, GameplayCountsTheRaceInAndTheCountdownStartsTheRound) {
    EnterGameplay();
    auto& countdown = *engine->FindObjectOfType<CountDownManager>(true);
    EXPECT_TRUE(countdown.gameObject().activeSelf());
    EXPECT_EQ(progress().NumGames(), 1);
    EXPECT_EQ(progress().NumAttempts(), 1);
    // ElementsAre also fixes the count at one event. Level 2 comes from the fixture's
    // WriteProgress(2, 0).
    EXPECT_THAT(tracker->events,
                ElementsAre("game_start level_num=2 num_attempts_this_level=1 num_total_games=1"));
    EXPECT_EQ(player()->state(), States::START);
    countdown.OnCountDownAnimationFinished();
    EXPECT_EQ(player()->state(), States::ROLLING);
}

TEST_F(FlowStatesTest, ASecondRetryWhileTheFirstIsPendingDoesNothing) {
    EnterGameplay();
    const LevelController* before = manager().level();
    auto& gameplay = state<GameplayState>();
    gameplay.ResetLevel();
    gameplay.ResetLevelFromCrashMenu();
    Frames(1);
    EXPECT_TRUE(InState(state<MainMenuState>()));
    EXPECT_EQ(tracker->events.back(), "reset_level level_num=2");
    // These are game_start and a single reset_level, so the second retry sent no event of its own.
    EXPECT_EQ(tracker->events.size(), 2u);
    EXPECT_EQ(manager().level(), before);
    // The track is rebuilt half a second later, once.
    Frames(40);
    // 40 frames are about 0.67 seconds, which is past the half-second wait. The old pointer serves
    // only as an address to compare.
    EXPECT_NE(manager().level(), before);
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>().size(), 1u);
    // The next race counts a second attempt at this level.
    EnterGameplay();
    EXPECT_EQ(progress().NumAttempts(), 2);
}

TEST_F(FlowStatesTest, OnceTheFinishHasRunARetryDoesNothing) {
    EnterGameplay();
    auto& gameplay = state<GameplayState>();
    gameplay.OnFinishLevel();
    ASSERT_TRUE(FramesUntil([&] { return gameplay.isFinishing(); }));
    // The finish is already under way here, so this call must not send the flow to the menu in
    // place of the camera transition.
    gameplay.ResetLevel();
    EXPECT_FALSE(gameplay.isResetting());
    Frames(1);
    EXPECT_TRUE(InState(state<CamTransitionState>()));
}

TEST_F(FlowStatesTest, ALostRaceGoesThroughTheEndScreenAndRebuildsTheSameLevel) {
    EnterGameplay();
    state<GameplayState>().OnFinishLevel();
    const double finished = engine->time().time();
    ASSERT_TRUE(FramesUntil([&] { return InState(state<EndGameState>()); }));
    // The fixture's settings/other.json sets neither transition time, so a default-built object
    // holds the values the game uses.
    const OtherSettingsBase settings;
    EXPECT_NEAR(
        engine->time().time() - finished,
        settings.transitionTimeGameplayCamTransition + settings.transitionTimeCamTransitionEnd,
        3 * kFrame);
    // Not placed by a finish line: 100, a loss.
    EXPECT_EQ(state<EndGameState>().playerPosition(), CharacterController::kNotFinished);
    EXPECT_THAT(tracker->events.back(),
                ::testing::MatchesRegex("game_end duration=6\\.[0-9]+ level_num=2 "
                                        "num_attempts_this_level=1 num_total_games=1 "
                                        "position=100 win=false"));
    // The counter stood at 1 during the race and is back at 0 once the race has ended, even though
    // it was lost.
    EXPECT_EQ(progress().NumAttempts(), 0);

    const LevelController* before = manager().level();
    state<EndGameState>().GoToMenu();
    Frames(1);
    EXPECT_TRUE(InState(state<MainMenuState>()));
    Frames(40);
    EXPECT_NE(manager().level(), before);
    EXPECT_EQ(progress().Level, 2);
}

}  // namespace
}  // namespace brickfall::testing
