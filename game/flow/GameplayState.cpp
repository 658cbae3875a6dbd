/*
 * Runs one race as a state that reports how it ended. Entry shows the display and the countdown,
 * counts the attempt, and subscribes to the countdown's end, which starts the round, and to the
 * finish line. Crossing the line or asking for a retry does not leave the state directly: each
 * leads to a flag, _finish or _resetLevel, which OnUpdate polls and turns into the event that ends
 * the state. Exit drops both subscriptions.
 */
#include "game/flow/GameplayState.h"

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
                // The callback holds a Ref and not a plain pointer, so a call that comes after
                // this state is destroyed finds null and does nothing.
                if (GameplayState* live = state.Get()) {
                    live->OnCountDownFinish();
                }
            });
    }
    // Cleared on entry and not in OnExit, so isResetting() stays true from the retry until the
    // next race is entered.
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
    // The crash menu's retry stands in for the menu itself until the menu exists.
    if (const GameManager* manager = _gameManager.Get(); manager && manager->crashRetryDue()) {
        ResetLevelFromCrashMenu();
    }
    // Tested before _finish, so a retry wins if both flags are up. The level itself is relaunched
    // 0.5 seconds after RESET_EVENT is returned.
    if (_resetLevel) {
        SetActive(_gameplayScreen.Get(), false);
        Invoke("OnResetLevel", kResetDelay);
        return RESET_EVENT;
    }
    if (RaceInfoProvider* standings = _raceInfoProvider.Get()) {
        standings->UpdateInfo();
        // The display's progress sliders and place read the standings here once it exists.
    }
    return _finish ? TRANSITION_EVENT : "";
}

void GameplayState::OnFinishLevel() {
    Invoke("Finish", otherSettings().transitionTimeGameplayCamTransition);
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
    // The first request wins: pressing retry again, or after the finish has been registered, sends
    // no second event and asks for no second ad.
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
    // Invoke looks its target up by name, so each string passed to it above must have a matching
    // entry in this table.
    static const MethodTable table = MethodTable::Of<GameplayState>(
        Behaviour::Methods(),
        {{"Finish", &GameplayState::Finish}, {"OnResetLevel", &GameplayState::OnResetLevel}});
    return table;
}

}  // namespace brickfall
