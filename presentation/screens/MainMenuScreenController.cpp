/*
 * Wires the main menu's buttons and switches the menu between a loading view and a ready view.
 * Awake connects the buttons; ShowLoading hides the play button and the booster offer, and
 * ShowTapToPlay brings the play button back and leaves the offer to RefreshBoosterOffer. The
 * booster button runs a rewarded offer whose callback starts the level and then uses a power-up.
 */
#include "presentation/screens/MainMenuScreenController.h"

#include "characters/OldPlayerController.h"
#include "characters/PlayerABTestHandler.h"
#include "data/abtest/ABTestManager.h"
#include "data/player/PlayerDataSystem.h"
#include "framework/ServiceLocator.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/MainMenuState.h"
#include "presentation/screens/RewardedOffer.h"
#include "sdk/TamselkitSdk.h"

namespace brickfall {

void MainMenuScreenController::Describe(TypeBuilder<MainMenuScreenController>& type) {
    type.Field("_loading", &MainMenuScreenController::_loading)
        .Field("privacyPolicyButton", &MainMenuScreenController::privacyPolicyButton)
        .Field("freeBoosterButton", &MainMenuScreenController::freeBoosterButton)
        .Field("startWithoutBoosterText", &MainMenuScreenController::startWithoutBoosterText)
        .Field("_tapToPlayButton", &MainMenuScreenController::_tapToPlayButton)
        .Field("_mainMenuState", &MainMenuScreenController::_mainMenuState)
        .Field("_playerABTestHandler", &MainMenuScreenController::_playerABTestHandler)
        .Field("_settingsButton", &MainMenuScreenController::_settingsButton)
        .Field("_settingsScreen", &MainMenuScreenController::_settingsScreen);
}

void MainMenuScreenController::Awake() {
    if (Button* play = _tapToPlayButton.Get()) {
        // The reference is copied now, so _mainMenuState has to be set before Awake; setting it
        // later would not reach this listener.
        play->onClick().AddListener([state = _mainMenuState] {
            if (MainMenuState* live = state.Get()) {
                live->StartLevel();
            }
        });
    }
    if (Button* booster = freeBoosterButton.Get()) {
        booster->onClick().AddListener([menu = Ref<MainMenuScreenController>(this)] {
            if (MainMenuScreenController* live = menu.Get()) {
                live->OfferStartBooster();
            }
        });
    }
    BindOpeners();
}

void MainMenuScreenController::BindOpeners() {
    if (Button* privacy = privacyPolicyButton.Get()) {
        // Goes through the menu because the call needs its engine; the Ref turns a click after the
        // menu is gone into nothing.
        privacy->onClick().AddListener([menu = Ref<MainMenuScreenController>(this)] {
            if (MainMenuScreenController* live = menu.Get()) {
                TamselkitSdk::Of(live->engine()).ShowPrivacySettings();
            }
        });
    }
    if (Button* settings = _settingsButton.Get()) {
        // Captures the settings screen directly, since opening it needs nothing from the menu.
        settings->onClick().AddListener([screen = _settingsScreen] {
            if (SettingsScreenController* live = screen.Get()) {
                live->Open();
            }
        });
    }
}

void MainMenuScreenController::OnDisable() {
    // The settings screen is held by reference, so it is closed here to keep it from staying open
    // once the menu is disabled.
    if (SettingsScreenController* settings = _settingsScreen.Get()) {
        settings->Close();
    }
}

void MainMenuScreenController::Start() {
    RefreshBoosterOffer();
}

bool MainMenuScreenController::IsShowStartRV() const {
    return ABTestManager::IsShowStartRV(engine());
}

// Asks the test again on each call and switches the button and its text together, so the text
// about starting without a booster never stands without the offer.
void MainMenuScreenController::RefreshBoosterOffer() {
    const bool offer = IsShowStartRV();
    if (Button* booster = freeBoosterButton.Get()) {
        booster->gameObject().SetActive(offer);
    }
    if (Text* aside = startWithoutBoosterText.Get()) {
        aside->gameObject().SetActive(offer);
    }
}

void MainMenuScreenController::ShowTapToPlay() {
    if (GameObject* loading = _loading.Get()) {
        loading->SetActive(false);
    }
    if (Button* play = _tapToPlayButton.Get()) {
        play->gameObject().SetActive(true);
    }
    // ShowLoading hides the offer whatever the test says, so it comes back through the test here
    // instead of being switched on outright.
    RefreshBoosterOffer();
}

void MainMenuScreenController::ShowLoading() {
    if (GameObject* loading = _loading.Get()) {
        loading->SetActive(true);
    }
    if (Button* play = _tapToPlayButton.Get()) {
        play->gameObject().SetActive(false);
    }
    if (Button* booster = freeBoosterButton.Get()) {
        booster->gameObject().SetActive(false);
    }
    if (Text* aside = startWithoutBoosterText.Get()) {
        aside->gameObject().SetActive(false);
    }
}

// Reads the loading object itself instead of a separate flag, so the answer follows any change
// made to that object elsewhere. Without a loading object it is false, even after ShowLoading.
bool MainMenuScreenController::isLoading() const {
    const GameObject* loading = _loading.Get();
    return loading && loading->activeSelf();
}

void MainMenuScreenController::OfferStartBooster() {
    const auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(engine());
    // Without player data the level parameters are empty, and the offer still runs.
    const FlowEvents::Parameters level =
        system ? FlowEvents::Level(system->PlayerDataBase()) : FlowEvents::Parameters{};
    RewardedOffer::Run(
        engine(), {"tap_start_booster", "use_start_booster", level},
        [state = _mainMenuState, handler = _playerABTestHandler] {
            // The level is started before the power-up is used. Both references are looked up only
            // when the callback runs, and each is tested by itself, so a missing menu state does
            // not stop the power-up.
            if (MainMenuState* menu = state.Get()) {
                menu->StartLevel();
            }
            const PlayerABTestHandler* player = handler.Get();
            // Covers a missing handler as well as a handler with no controller; in either case the
            // level still starts, just without the power-up.
            if (OldPlayerController* controller = player ? player->PlayerController() : nullptr) {
                controller->UsePowerUp(kBoosterDelay);
            }
        });
}

}  // namespace brickfall
