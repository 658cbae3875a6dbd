/*
 * Closes a race in three steps. Entry fixes the player's place, shows the screen, plays the
 * matching cue and sends the result; update waits for a tap or GoToMenu; exit starts a delayed
 * coroutine that hides the screen and has the game manager build a level. The place read on entry
 * decides between win and loss throughout.
 */
#include "game/flow/EndGameState.h"

#include "data/player/PlayerDataBase.h"
#include "data/sound/SoundSystem.h"
#include "engine/input/Input.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameManager.h"

namespace brickfall {

void EndGameState::OnEnter() {
    GameManager* manager = _gameManager.Get();
    // Without a manager the place is 4, which counts as a loss.
    _playerPosition = manager ? manager->GetPlayerPosition() : kFirstLosingPosition;
    SetActive(_endGameScreen.Get(), true);
    SoundSystem::PlayCue(engine(), PlayerWon() ? "win" : "lose");
    SoundSystem::DuckMusic(engine(), true);
    PlayerDataBase* progress = playerData();
    if (!progress) {
        return;
    }
    FlowEvents::SendRaceEnd(engine(), *progress, _playerPosition, PlayerWon(),
                            manager ? manager->OnRaceEnd() : 0.0f);
    // Reset only after the report has read the attempt count.
    progress->ResetAttempts();
}

std::string EndGameState::OnUpdate() {
    // Until the end screen has its own continue control, any tap on the screen goes on.
    if (Input::Of(engine()).GetPointerDown()) {
        GoToMenu();
    }
    if (!needGoToMenu) {
        return "";
    }
    // Cleared so that the request does not carry over to the end of the next race.
    needGoToMenu = false;
    return GO_TO_MENU_EVENT;
}

void EndGameState::OnExit() {
    // The level change waits half a second, during which the end screen stays up although the flow
    // is leaving this state.
    StartCoroutine(OnRealExit(kExitDelay), "OnRealExit");
    if (AdsManager* ads = adsManager.Get()) {
        ads->ShowInterstitialAfterRace(PlayerWon());
    }
}

Coroutine EndGameState::OnRealExit(float delay) {
    if (delay != 0.0f) {
        co_await WaitForSeconds(delay);
    }
    SetActive(_endGameScreen.Get(), false);
    SoundSystem::DuckMusic(engine(), false);
    GameManager* manager = _gameManager.Get();
    if (!manager) {
        co_return;
    }
    if (otherSettings().isDebugMode() || PlayerWon()) {
        manager->GoToNextLevel();
    } else {
        manager->ResetAndLaunchLevel();
    }
    if (AdsManager* ads = adsManager.Get()) {
        ads->CheckBanner();
    }
}

}  // namespace brickfall
