/*
 * Shows the result of a race and wires the two buttons that leave it. Show picks the win or lose
 * panel from the player's place, and Hide switches off what Show may have switched on. The
 * continue button goes to the menu, while the skip button runs a rewarded offer whose callback
 * advances the level first.
 */
#include "presentation/screens/EndGameScreenController.h"

#include <string>

#include "game/flow/EndGameState.h"
#include "game/flow/GameManager.h"
#include "presentation/hud/Ordinal.h"
#include "presentation/screens/RewardedOffer.h"
#include "sdk/RewardedVideos.h"

namespace brickfall {

void EndGameScreenController::Describe(TypeBuilder<EndGameScreenController>& type) {
    type.Field("winScreen", &EndGameScreenController::winScreen)
        .Field("loseScreen", &EndGameScreenController::loseScreen)
        .Field("_playerPositionNumber", &EndGameScreenController::_playerPositionNumber)
        .Field("endGameState", &EndGameScreenController::endGameState)
        .Field("_gameManager", &EndGameScreenController::_gameManager)
        .Field("skipLevelButton", &EndGameScreenController::skipLevelButton)
        .Field("_continueButton", &EndGameScreenController::_continueButton);
}

void EndGameScreenController::Start() {
    if (Button* skip = skipLevelButton.Get()) {
        // The listener holds a Ref and looks it up on each click, so a click after this screen is
        // gone does nothing.
        skip->onClick().AddListener([screen = Ref<EndGameScreenController>(this)] {
            if (EndGameScreenController* live = screen.Get()) {
                live->OfferSkipLevel();
            }
        });
    }
    if (Button* next = _continueButton.Get()) {
        next->onClick().AddListener([state = endGameState] {
            if (EndGameState* live = state.Get()) {
                live->GoToMenu();
            }
        });
    }
}

// The badge is not a field of its own: it is the parent object of the place text, and null when
// the text or its parent is missing.
GameObject* EndGameScreenController::placeBadge() const {
    const Text* place = _playerPositionNumber.Get();
    const Transform* badge = place ? place->transform().parent() : nullptr;
    return badge ? &badge->gameObject() : nullptr;
}

void EndGameScreenController::Show(int playerPosition) {
    if (Button* skip = skipLevelButton.Get()) {
        // Starts hidden on each Show, so a button left on by an earlier loss does not reappear
        // after a win or when no video is ready.
        skip->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    // The bound itself loses: a place equal to kFirstLosingPosition gets the lose panel, one less
    // gets the win panel.
    const bool lost = playerPosition >= EndGameState::kFirstLosingPosition;
    if (lost) {
        if (GameObject* badge = placeBadge()) {
            badge->SetActive(true);
        }
        if (Text* place = _playerPositionNumber.Get()) {
            place->SetText(std::to_string(playerPosition) + Ordinal::Suffix(playerPosition));
        }
        Button* skip = skipLevelButton.Get();
        // Readiness is read once as the screen opens; a video that loads later does not bring up
        // the button.
        if (skip && RewardedVideos::Of(engine()).IsRewardedVideoReady()) {
            skip->gameObject().SetActive(true);
        }
    }
    if (GameObject* win = winScreen.Get()) {
        win->SetActive(!lost);
    }
    if (GameObject* lose = loseScreen.Get()) {
        lose->SetActive(lost);
    }
}

void EndGameScreenController::Hide() {
    // The badge needs switching off by itself, because Show only ever turns it on and a later win
    // would leave it showing.
    for (GameObject* part : {placeBadge(), winScreen.Get(), loseScreen.Get()}) {
        if (part) {
            part->SetActive(false);
        }
    }
    gameObject().SetActive(false);
}

void EndGameScreenController::OfferSkipLevel() {
    // The callback copies the two references it needs instead of the screen, so it still works if
    // the screen has gone by the time it runs.
    RewardedOffer::Run(engine(), {}, [manager = _gameManager, state = endGameState] {
        if (GameManager* game = manager.Get()) {
            game->GoToNextLevel();
        }
        if (EndGameState* end = state.Get()) {
            end->GoToMenu();
        }
    });
}

}  // namespace brickfall
