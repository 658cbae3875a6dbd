/*
 * Drives the tap-to-play menu with two flags: startLevel records the request and _ignoreInput
 * holds it back. A coroutine started on entry fades the view, shows the menu and then lowers
 * _ignoreInput, after which OnUpdate may leave.
 */
#include "game/flow/MainMenuState.h"

#include "data/player/PlayerDataSystem.h"
#include "engine/core/GameObject.h"

namespace brickfall {
void MainMenuState::Awake() {
    FlowState::Awake();
    PlayerDataSystem* system = playerDataSystem();
    if (system && otherSettings().isDebugMode()) {
        system->ResetData();
        system->PlayerDataBase().SetLevelId(otherSettings().initialLevelId());
    }
}

void MainMenuState::OnEnter() {
    _ignoreInput = true;
    // Cleared on each entry, or the request that started the previous race would start another at
    // once.
    startLevel = false;
    StartCoroutine(OnRealEnter(kShowDelay, kInputDelay), "OnRealEnter");
}

Coroutine MainMenuState::OnRealEnter(float delay, float delay2) {
    co_await WaitForSeconds(delay);
    if (ScreenFade* fade = _fadeinOutCamera.Get()) {
        fade->StartFadeOut();
    }
    SetActive(_cam.Get(), true);
    SetActive(_mainMenuScreen.Get(), true);
    co_await WaitForSeconds(delay2);
    _ignoreInput = false;
}

std::string MainMenuState::OnUpdate() {
    return startLevel && !_ignoreInput ? PLAY_EVENT : "";
}

void MainMenuState::OnExit() {
    SetActive(_mainMenuScreen.Get(), false);
}

}  // namespace brickfall
