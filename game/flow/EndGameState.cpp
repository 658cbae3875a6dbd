#include "game/flow/EndGameState.h"

#include "data/player/PlayerDataBase.h"
#include "data/sound/SoundSystem.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameManager.h"

namespace brickfall {

void EndGameState::OnEnter() {
    GameManager* manager = _gameManager.Get();
    _playerPosition = manager ? manager->GetPlayerPosition() : kFirstLosingPosition;
    if (EndGameScreenController* screen = _endGameScreen.Get()) {
        screen->Show(_playerPosition);
    }
    SoundSystem::PlayCue(engine(), PlayerWon() ? "win" : "lose");
    SoundSystem::DuckMusic(engine(), true);
    PlayerDataBase* progress = playerData();
    if (!progress) {
        return;
    }
    FlowEvents::SendRaceEnd(engine(), *progress, _playerPosition, PlayerWon(),
                            manager ? manager->OnRaceEnd() : 0.0f);
    progress->ResetAttempts();
}

std::string EndGameState::OnUpdate() {
    if (!needGoToMenu) {
        return "";
    }
    needGoToMenu = false;
    return GO_TO_MENU_EVENT;
}

void EndGameState::OnExit() {
    if (ScreenFade* fade = _fadeinOutCamera.Get()) {
        fade->StartFadeIn();
    }
    StartCoroutine(OnRealExit(kExitDelay), "OnRealExit");
    if (AdsManager* ads = adsManager.Get()) {
        ads->ShowInterstitialAfterRace(PlayerWon());
    }
}

Coroutine EndGameState::OnRealExit(float delay) {
    if (delay != 0.0f) {
        co_await WaitForSeconds(delay);
    }
    if (EndGameScreenController* screen = _endGameScreen.Get()) {
        screen->Hide();
    }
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
