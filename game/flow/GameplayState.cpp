#include "game/flow/GameplayState.h"

#include <algorithm>

#include "characters/OnFireMeter.h"
#include "data/player/PlayerDataBase.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameManager.h"
#include "game/race/CountDownManager.h"

namespace brickfall {

void GameplayState::OnEnter() {
    SetActive(_gameplayScreen.Get(), true);
    CountDownManager* countdown = _countdownManager.Get();
    SetActive(countdown, true);
    // Added on every entry and removed on exit, so each countdown starts one round.
    if (countdown) {
        _countDownSubscription = countdown->AddOnCountDownFinish(
            [state = Ref<GameplayState>(this)](CountDownManager&, int) {
                if (GameplayState* live = state.Get()) {
                    live->OnCountDownFinish();
                }
            });
    }
    if (GameplayHUDController* screen = _gameplayScreen.Get()) {
        screen->SetSliderColor(otherSettings().botsSurfaceColor);
    }
    _resetLevel = false;
    if (PlayerDataBase* progress = playerData()) {
        progress->IncNumGames();
        progress->IncNumAttempts();
        FlowEvents::SendRaceStart(engine(), *progress);
    }
    if (GameManager* manager = _gameManager.Get()) {
        manager->OnRaceStart();
    }
    if (RaceEndHandler* finish = _raceEndHandler.Get()) {
        _finishLevelSubscription =
            finish->AddFinishLevel([state = Ref<GameplayState>(this)](RaceEndHandler&, Collider&) {
                if (GameplayState* live = state.Get()) {
                    live->OnFinishLevel();
                }
            });
    }
}

void GameplayState::OnCountDownFinish() {
    if (GameManager* manager = _gameManager.Get()) {
        manager->StartGameRound();
    }
}

std::string GameplayState::OnUpdate() {
    if (_resetLevel) {
        if (ScreenFade* fade = _fadeinOutCamera.Get()) {
            fade->StartFadeIn();
        }
        SetActive(_gameplayScreen.Get(), false);
        Invoke("OnResetLevel", kResetDelay);
        return RESET_EVENT;
    }
    if (RaceInfoProvider* standings = _raceInfoProvider.Get()) {
        standings->UpdateInfo();
        ShowStandings(*standings);
    }
    return _finish ? TRANSITION_EVENT : "";
}

void GameplayState::ShowStandings(RaceInfoProvider& standings) {
    GameplayHUDController* screen = _gameplayScreen.Get();
    if (!screen) {
        return;
    }
    screen->UpdateProgressSliders(standings.GetPlayerProgress(), standings.GetBotsProgress());
    screen->UpdatePlayerPosition(standings.GetPlayerRacePosition());
    // The star meter shows the player's on-fire level, up to its three stars.
    const GameManager* manager = _gameManager.Get();
    const GameObject* player = manager ? manager->player() : nullptr;
    const auto* character = player ? player->GetComponent<CharacterController>() : nullptr;
    if (const OnFireMeter* meter = character ? character->onFireMeter() : nullptr) {
        screen->UpdateOnFireText(std::min(meter->onFireIndex(), GameplayHUDController::kStarCount));
    }
}

void GameplayState::OnFinishLevel() {
    Invoke("Finish", otherSettings().transitionTimeGameplayCamTransition);
    if (GameplayHUDController* screen = _gameplayScreen.Get()) {
        screen->HideRetryButton();
    }
}

void GameplayState::OnResetLevel() {
    if (GameManager* manager = _gameManager.Get()) {
        manager->ResetAndLaunchLevel();
    }
}

void GameplayState::ResetLevel() {
    Reset("reset_level");
}

void GameplayState::ResetLevelFromCrashMenu() {
    Reset("reset_level_from_crash");
}

void GameplayState::Reset(const char* eventName) {
    if (_finish || _resetLevel) {
        return;
    }
    if (const PlayerDataBase* progress = playerData()) {
        FlowEvents::Send(engine(), eventName, FlowEvents::Level(*progress));
    }
    if (GameManager* manager = _gameManager.Get()) {
        manager->EnablePhysics(true);
    }
    // A retry counts as a lost race.
    if (AdsManager* ads = adsManager.Get()) {
        ads->ShowInterstitialAfterRace(false);
    }
    _resetLevel = true;
}

void GameplayState::OnExit() {
    if (CountDownManager* countdown = _countdownManager.Get()) {
        countdown->RemoveOnCountDownFinish(_countDownSubscription);
    }
    if (RaceEndHandler* finish = _raceEndHandler.Get()) {
        finish->RemoveFinishLevel(_finishLevelSubscription);
    }
    _finish = false;
}

const MethodTable& GameplayState::Methods() const {
    static const MethodTable table = MethodTable::Of<GameplayState>(
        Behaviour::Methods(),
        {{"Finish", &GameplayState::Finish}, {"OnResetLevel", &GameplayState::OnResetLevel}});
    return table;
}

}  // namespace brickfall
