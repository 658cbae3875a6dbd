/*
 * Shows and hides the tutorial's prompts and slows or restores time along with them. The display
 * and the time manager are looked up separately, so either works without the other. The show
 * methods leave _tutorialState alone, so their caller has to set it; EndTutorialHint is the one
 * that resets it.
 */
#include "characters/PlayerTutorialHints.h"

#include "characters/OldPlayerController.h"
#include "characters/PlayerHud.h"
#include "game/race/TimeManager.h"

namespace brickfall {

using TutorialStates = OldPlayerController::TutorialStates;

void PlayerTutorialHints::HideTutorial(OldPlayerController& player) {
    if (PlayerHud* screens = player.hud()) {
        screens->HidetutorialScreens();
    }
    if (TimeManager* time = player._timeManager.Get()) {
        time->StopTutorialSlowDown();
    }
}

void PlayerTutorialHints::ShowTapAndHoldTutorial(OldPlayerController& player) {
    if (PlayerHud* screens = player.hud()) {
        screens->ShowTutorialTapAndHoldScreen(player._powerupTutorialEnabled);
    }
    if (TimeManager* time = player._timeManager.Get()) {
        time->StartTutorialSlowDown();
    }
}

void PlayerTutorialHints::ShowReleaseTutorial(OldPlayerController& player) {
    if (PlayerHud* screens = player.hud()) {
        screens->ShowTutorialReleaseScreen(player._powerupTutorialEnabled);
    }
    if (TimeManager* time = player._timeManager.Get()) {
        time->StartTutorialSlowDown();
    }
}

// Outside the two waiting states this does nothing, so it can be called whether or not a hint is
// up.
void PlayerTutorialHints::EndTutorialHint(OldPlayerController& player) {
    if (player._tutorialState != TutorialStates::JUMP_WAITING_AND_HOLDING_INPUT &&
        player._tutorialState != TutorialStates::JUMP_WAITING_RELEASE_INPUT) {
        return;
    }
    HideTutorial(player);
    player._tutorialState = TutorialStates::NONE;
    // Only the tutorial's freeze is turned back into rolling; a player in another state keeps it.
    if (player._state == CharacterController::States::TUTORIAL_GAME_FREEZE) {
        player._state = CharacterController::States::ROLLING;
    }
}

}  // namespace brickfall
