#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/flow/FlowState.h"
#include "game/flow/GameManager.h"
#include "game/race/CountDownManager.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"
#include "presentation/ads/AdsManager.h"
#include "presentation/hud/GameplayHUDController.h"
#include "presentation/screens/ScreenFade.h"

namespace brickfall {

// The race: counts it in, starts the round when the countdown ends, and leaves with
// "cam_transition" a moment after the player finishes or with "reset" on a retry.
class GameplayState : public FlowState {
public:
    static constexpr const char* TRANSITION_EVENT = "cam_transition";
    static constexpr const char* RESET_EVENT = "reset";
    static constexpr float kResetDelay = 0.5f;

    // The retry controls of the display and of the crash menu.
    void ResetLevel();
    void ResetLevelFromCrashMenu();
    // The player crossed the finish line.
    void OnFinishLevel();
    void Finish() { _finish = true; }
    void OnResetLevel();
    bool isFinishing() const { return _finish; }
    bool isResetting() const { return _resetLevel; }

    const MethodTable& Methods() const override;
    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        FsmState::Describe(type);
        type.Field("_gameplayScreen", &GameplayState::_gameplayScreen)
            .Field("_fadeinOutCamera", &GameplayState::_fadeinOutCamera)
            .Field("_gameManager", &GameplayState::_gameManager)
            .Field("_countdownManager", &GameplayState::_countdownManager)
            .Field("_raceEndHandler", &GameplayState::_raceEndHandler)
            .Field("_raceInfoProvider", &GameplayState::_raceInfoProvider)
            .Field("adsManager", &GameplayState::adsManager);
    }

    // Asked for an interstitial on a retry.
    Ref<AdsManager> adsManager;

protected:
    void OnEnter() override;
    std::string OnUpdate() override;
    void OnExit() override;

private:
    void OnCountDownFinish();
    void Reset(const char* eventName);
    // The standings, the player's place and on-fire level on the display.
    void ShowStandings(RaceInfoProvider& standings);

    Ref<GameplayHUDController> _gameplayScreen;
    Ref<ScreenFade> _fadeinOutCamera;
    Ref<GameManager> _gameManager;
    Ref<CountDownManager> _countdownManager;
    Ref<RaceEndHandler> _raceEndHandler;
    Ref<RaceInfoProvider> _raceInfoProvider;
    int _countDownSubscription = 0;
    int _finishLevelSubscription = 0;
    bool _finish = false;
    bool _resetLevel = false;
};

}  // namespace brickfall
