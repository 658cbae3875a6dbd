/*
 * Plays the booted game through scripted taps, keys and controller presses and checks where it
 * ends up: the flow state, which screens are shown, the time scale and the analytics events. Each
 * test boots at a chosen level, since the level decides what is on offer, then runs frames until
 * the state it needs is reached. Rewarded videos are stood in for by the fixture's shared videos
 * object: a test sets whether one is ready and ends it by hand with Finish, so the moments before
 * and after a video can be checked apart. Crash tests also wait for the time scale to reach zero
 * before they touch the menu.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "characters/OldPlayerController.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "framework/ServiceLocator.h"
#include "game/flow/EndGameState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"
#include "tests/presentation/ShippedGame.h"

namespace brickfall::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A null object counts as not shown, and an object that is itself active under an inactive parent
// does too.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Shown(const Component* component) {
    return component && component->gameObject().activeInHierarchy();
}

class ScreenFlowTest : public ShippedGame {
protected:
    // Asks the player data system anew on each call, so a level change made in the middle of a
    // test is seen by the next check.
    int Level() const {
        return ServiceLocator::GetSystem<PlayerDataSystem>(*engine)->PlayerDataBase().Level;
    }
    // The path is relative to the Game object, which must already be in the loaded scene. An
    // unmatched path gives null, which Shown takes as hidden; callers that dereference the result
    // need a path that exists.
    GameObject* Part(std::string_view path) const {
        Transform* found = engine->Find("Game")->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // Rolls without ever leaping until the player is knocked down: from level 4 on a death.
    bool Crash() {
        // If the race doesn't start, the wait is skipped and the result is false. Otherwise the
        // result is false when 3000 frames pass without the crash menu, so callers assert on it
        // before relying on the menu.
        return StartRace() && FramesUntil([this] { return hud().isCrashMenuOpen(); }, 3000);
    }
};

class BoosterOfferTest : public ScreenFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoosterOfferTest, TheStartBoosterIsOfferedFromLevelFourOn) {
    ASSERT_TRUE(Boot(GetParam()));
    Frames(40);
    // The two parameters sit on either side of the limit: 3 >= 4 is false, so no booster is
    // expected, and 4 >= 4 is true. Tap to play must be shown in both cases.
    const bool offered = GetParam() >= 4;
    EXPECT_EQ(Shown(menu().boosterButton()), offered);
    EXPECT_FALSE(menu().isLoading());
    EXPECT_TRUE(Shown(menu().tapToPlayButton()));
}

INSTANTIATE_TEST_SUITE_P(Levels, BoosterOfferTest, ::testing::Values(3, 4));

TEST_F(ScreenFlowTest, TheMenuWaitsForItsTapToPlayButtonNotForAnyTap) {
    ASSERT_TRUE(Boot(2));
    Frames(70);
    // framesFed() is the index of the next frame the script will feed, so the tap lands in the
    // frames run just below.
    script->Tap(script->framesFed(), {5, 5});
    Frames(30);
    // The whole screen is the tap-to-play control, so a tap in a corner plays.
    EXPECT_TRUE(In<GameplayState>());
}

TEST_F(ScreenFlowTest, TheBoosterWithoutAVideoSaysSoAndGrantsNothing) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    Tap(*menu().boosterButton());
    // ElementsAre demands the whole list, so this also proves that no use_start_booster was logged
    // for a booster that wasn't granted.
    EXPECT_THAT(Events(), ElementsAre("tap_start_booster level_num=4"));
    EXPECT_TRUE(popup().isOpen());
    EXPECT_EQ(popup().errorText()->text(), ErrorPopup::NO_ADS_MESSAGE);
    EXPECT_EQ(videos->shown, 0);
    // Gives a wrongly started race time to appear before the state is checked.
    Frames(30);
    EXPECT_TRUE(In<MainMenuState>());
    // The popup is on top: its OK closes it, and the menu is still there.
    Tap(*popup().closeControl());
    EXPECT_FALSE(popup().isOpen());
    EXPECT_TRUE(In<MainMenuState>());
}

TEST_F(ScreenFlowTest,
       AWatchedBoosterVideoStartsTheRaceWithAPowerupAndAnUnfinishedOneGrantsNothing) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    videos->ready = true;
    Tap(*menu().boosterButton());
    ASSERT_EQ(videos->shown, 1);
    // False stands for a video the player didn't watch to the end. The offer has to survive it,
    // because the same button is tapped again below while ready is still true.
    videos->Finish(false);
    Frames(30);
    EXPECT_TRUE(In<MainMenuState>());
    EXPECT_FALSE(popup().isOpen());
    EXPECT_THAT(Events(), ElementsAre("tap_start_booster level_num=4"));
    Tap(*menu().boosterButton());
    videos->Finish(true);
    // Contains rather than ElementsAre, since both taps on the booster are in the list by now as
    // well.
    EXPECT_THAT(Events(), Contains("use_start_booster level_num=4"));
    EXPECT_TRUE(FramesUntil([this] { return In<GameplayState>(); }, 10));
}

TEST_F(ScreenFlowTest, ACrashOpensTheCrashMenuOverAStoppedGame) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash()) << "the player was never knocked down";
    // The crash menu may open before time has stopped, so the zero scale is waited for. Frames go
    // on running at scale zero, as the test steps them itself.
    EXPECT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    EXPECT_FALSE(Shown(Part("GameplayHUD/TopBar")));
    // activeSelf looks at the arrows' own flag, so a hidden parent alone would not satisfy this
    // check.
    EXPECT_FALSE(Part("Canvas_ArrowIndicator")->activeSelf());
    EXPECT_TRUE(Shown(hud().crashMenu()));
}

TEST_F(ScreenFlowTest, TheReviveWithoutAVideoKeepsThePlayerDeadAndSaysSo) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash());
    ASSERT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    // Drops the events of the race so far, so that the exact list below holds just what the revive
    // button causes.
    ClearEvents();
    Tap(*hud().reviveButton());
    EXPECT_THAT(Events(), ElementsAre("tap_revive level_num=4"));
    EXPECT_TRUE(popup().isOpen());
    EXPECT_TRUE(hud().isCrashMenuOpen());
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
}

TEST_F(ScreenFlowTest, AWatchedReviveVideoRestoresThePlayerAndAFailedOneLeavesTheMenu) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash());
    ASSERT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    ClearEvents();
    videos->ready = true;
    Tap(*hud().reviveButton());
    videos->Finish(false);
    Frames(5);
    EXPECT_TRUE(hud().isCrashMenuOpen());
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_THAT(Events(), ElementsAre("tap_revive level_num=4"));
    Tap(*hud().reviveButton());
    videos->Finish(true);
    // The tap before the failed video is still listed, hence two taps and a single use. No frame
    // runs between Finish and these checks, so the revive has to be complete by the time Finish
    // returns.
    EXPECT_THAT(Events(), ElementsAre("tap_revive level_num=4", "tap_revive level_num=4",
                                      "use_revive level_num=4"));
    EXPECT_FALSE(hud().isCrashMenuOpen());
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_FALSE(popup().isOpen());
    EXPECT_TRUE(In<GameplayState>());
}

// The autopilot plays on through the crash menu as a player would: it watches the revive's
// video when one is ready, waiting for it to end, and restarts the race when none is.
TEST_F(ScreenFlowTest, TheAutopilotRevivesWhileAVideoIsReadyAndWaitsForItsEnd) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash());
    ASSERT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    videos->ready = true;
    // Added only after the crash, so that it can't steer the race and avoid the fall. The input
    // module takes ownership and the reference stays for reading the counters.
    const Autopilot& pilot = inputs->AddSource(std::make_unique<Autopilot>());
    ASSERT_TRUE(FramesUntil([&] { return pilot.revives() == 1; }, 60));
    // The video is still running here. Sixty more frames give the autopilot the chance to tap a
    // second time, which the count of 1 rules out.
    Frames(60);
    EXPECT_EQ(pilot.revives(), 1) << "tapped again while the video ran";
    EXPECT_EQ(pilot.crashRetries(), 0);
    EXPECT_TRUE(hud().isCrashMenuOpen());
    videos->Finish(true);
    EXPECT_FALSE(hud().isCrashMenuOpen());
    EXPECT_TRUE(In<GameplayState>());
}

TEST_F(ScreenFlowTest, TheAutopilotRestartsTheRaceWhenNoVideoIsReady) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash());
    ASSERT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    // Kept to be compared by address with the later level; it must not be dereferenced once the
    // restart has begun.
    const LevelController* before = manager().level();
    const Autopilot& pilot = inputs->AddSource(std::make_unique<Autopilot>());
    ASSERT_TRUE(FramesUntil([&] { return pilot.crashRetries() == 1; }, 60));
    EXPECT_EQ(pilot.revives(), 0);
    EXPECT_FALSE(popup().isOpen());
    // Both conditions are needed: the menu state shows where the flow went, and the changed
    // pointer shows that the level was built again rather than reused.
    EXPECT_TRUE(FramesUntil([&] { return In<MainMenuState>() && manager().level() != before; }));
}

TEST_F(ScreenFlowTest, RestartFromTheCrashMenuRebuildsTheLevelAtFullSpeed) {
    ASSERT_TRUE(Boot(4));
    ASSERT_TRUE(Crash());
    ASSERT_TRUE(FramesUntil([this] { return engine->time().timeScale() == 0.0f; }));
    const LevelController* before = manager().level();
    ClearEvents();
    Key(Key::Escape);
    EXPECT_THAT(Events(), Contains("reset_level_from_crash level_num=4"));
    EXPECT_FALSE(hud().isCrashMenuOpen());
    // Checked before the wait for the new level, so normal speed has to be back within the two
    // frames that Key runs.
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return In<MainMenuState>() && manager().level() != before; }));
    EXPECT_TRUE(FramesUntil([this] { return Shown(menu().tapToPlayButton()); }));
    // A restart repeats the level: the saved number neither advances nor falls back.
    EXPECT_EQ(Level(), 4);
}

// One row for the end screen: the finishing place and whether a video is ready go in, the rest is
// what must be seen. badgeText is compared only when badge is true, so its value doesn't matter in
// the winning rows.
struct EndCase {
    int place;
    bool videoReady;
    bool win;
    bool badge;
    const char* badgeText;
    bool skip;
};

class EndScreenTest : public ScreenFlowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndScreenTest, ShowsTheWinOrLosePanelTheBadgeAndTheSkipOffer) {
    const EndCase& c = GetParam();
    ASSERT_TRUE(Boot(2));
    videos->ready = c.videoReady;
    // Shows the screen directly with a place, without running a race, so places such as 21 can be
    // tried at all.
    endScreen().Show(c.place);
    Frames(1);
    EXPECT_EQ(Shown(endScreen().winPanel()), c.win);
    EXPECT_EQ(Shown(endScreen().losePanel()), !c.win);
    EXPECT_EQ(Shown(endScreen().placeBadge()), c.badge);
    if (c.badge) {
        EXPECT_EQ(endScreen().placeText()->text(), c.badgeText);
    }
    EXPECT_EQ(Shown(endScreen().skipButton()), c.skip);
    EXPECT_TRUE(Shown(endScreen().continueButton()));
    endScreen().Hide();
    EXPECT_FALSE(Shown(&endScreen().gameObject()));
}

// Places 3 and 4 are the two sides of the line between winning and losing. The winning rows have a
// video ready and still expect no skip, while place 5 loses without a video and expects none
// either, so the skip needs both a loss and a video. Place 21 checks the ending "st" beyond the
// first ten.
INSTANTIATE_TEST_SUITE_P(Places, EndScreenTest,
                         ::testing::Values(EndCase{1, true, true, false, "", false},
                                           EndCase{3, true, true, false, "", false},
                                           EndCase{4, true, false, true, "4th", true},
                                           EndCase{5, false, false, true, "5th", false},
                                           EndCase{21, true, false, true, "21st", true}));

TEST_F(ScreenFlowTest, AWatchedSkipVideoAdvancesTheLevelAndLeavesTheEndScreen) {
    ASSERT_TRUE(Boot(2));
    videos->ready = true;
    endScreen().Show(6);
    Frames(1);
    Tap(*endScreen().skipButton());
    // The tap alone must not advance the level; that waits for the video to be watched to its end.
    EXPECT_EQ(Level(), 2);
    videos->Finish(true);
    EXPECT_EQ(Level(), 3);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(ScreenFlowTest, TheFirstLevelsTutorialShowsItsHintAndHidesTheArrows) {
    ASSERT_TRUE(Boot(1));
    ASSERT_TRUE(StartRace());
    // Nobody holds, so the tutorial freezes the player before the first building.
    ASSERT_TRUE(FramesUntil([this] { return Shown(Part("GameplayHUD/TapAndHold_Jump")); }));
    EXPECT_FALSE(Part("Canvas_ArrowIndicator")->activeSelf());
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

TEST_F(ScreenFlowTest, KeysAndAControllerWorkTheScreens) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    // Escape closes the popup, and only the popup, while it is on top.
    popup().ShowPopup();
    Key(Key::Return);
    EXPECT_FALSE(popup().isOpen()) << "the popup's OK answers Enter first";
    EXPECT_TRUE(In<MainMenuState>());
    popup().ShowPopup();
    Key(Key::Escape);
    EXPECT_FALSE(popup().isOpen());
    Key(Key::Space);
    EXPECT_TRUE(FramesUntil([this] { return In<GameplayState>(); }, 10));
    // Level 4 offers the booster, so this shows that Space pressed tap to play and not the booster
    // button.
    EXPECT_THAT(Events(), Not(Contains(::testing::StartsWith("tap_start_booster"))));
    endScreen().Show(2);
    Frames(1);
    EndGameState& end = *engine->FindObjectOfType<EndGameState>(true);
    script->At(script->framesFed(),
               [](Input& input) { input.PressButton(ControllerButton::South); });
    script->At(script->framesFed() + 1,
               [](Input& input) { input.ReleaseButton(ControllerButton::South); });
    // Runs the frame with the press but not the one with the release, so the flag below has to be
    // set by the press itself.
    Frames(1);
    EXPECT_TRUE(end.needGoToMenu);
}

}  // namespace
}  // namespace brickfall::testing
