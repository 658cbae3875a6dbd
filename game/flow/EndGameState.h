#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/flow/FlowState.h"
#include "game/flow/GameManager.h"
#include "presentation/ads/AdsManager.h"
#include "presentation/screens/EndGameScreenController.h"
#include "presentation/screens/ScreenFade.h"

namespace brickfall {

// The end of a race: reports it, waits for the player to go on, then builds the next level
// after a win (or in debug mode) and the same one after a loss.
class EndGameState : public FlowState {
public:
    static constexpr const char* GO_TO_MENU_EVENT = "go_to_menu";
    static constexpr float kExitDelay = 0.5f;
    // Places 1 to 3 win.
    static constexpr int kFirstLosingPosition = 4;

    // The end screen's continue control.
    void GoToMenu() { needGoToMenu = true; }
    int playerPosition() const { return _playerPosition; }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        FsmState::Describe(type);
        type.Field("_endGameScreen", &EndGameState::_endGameScreen)
            .Field("_fadeinOutCamera", &EndGameState::_fadeinOutCamera)
            .Field("_gameManager", &EndGameState::_gameManager)
            .Field("adsManager", &EndGameState::adsManager);
    }

    bool needGoToMenu = false;
    // Asked for an interstitial on leaving and for the banner once the next level is built.
    Ref<AdsManager> adsManager;

protected:
    void OnEnter() override;
    std::string OnUpdate() override;
    void OnExit() override;

private:
    bool PlayerWon() const { return _playerPosition < kFirstLosingPosition; }
    Coroutine OnRealExit(float delay);

    Ref<EndGameScreenController> _endGameScreen;
    Ref<ScreenFade> _fadeinOutCamera;
    Ref<GameManager> _gameManager;
    int _playerPosition = 0;
};

}  // namespace brickfall
