#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/screens/SettingsScreenController.h"

namespace brickfall {

class MainMenuState;
class PlayerABTestHandler;

// The menu before a race: a loading indicator until the level is built, then tap to play;
// from level 4 on also a free start booster paid for by a rewarded video. Its settings
// button opens the settings screen over it, its privacy button the publisher's privacy
// settings.
class MainMenuScreenController final : public Behaviour {
public:
    // The booster a watched video grants, this long after the start.
    static constexpr float kBoosterDelay = 2.0f;

    // The level is built: play may start.
    void ShowTapToPlay();
    // The level is being rebuilt: nothing to play yet.
    void ShowLoading();
    void OfferStartBooster();
    bool isLoading() const;
    // The A/B rule: from level 4 on.
    bool IsShowStartRV() const;

    Button* tapToPlayButton() const { return _tapToPlayButton.Get(); }
    Button* boosterButton() const { return freeBoosterButton.Get(); }
    Button* privacyButton() const { return privacyPolicyButton.Get(); }
    Button* settingsButton() const { return _settingsButton.Get(); }
    SettingsScreenController* settingsScreen() const { return _settingsScreen.Get(); }

    static void Describe(TypeBuilder<MainMenuScreenController>& type);

protected:
    void Awake() override;
    void Start() override;
    // The race starts: the settings close with the menu.
    void OnDisable() override;

private:
    void RefreshBoosterOffer();
    void BindOpeners();

    Ref<GameObject> _loading;
    Ref<Button> privacyPolicyButton;
    Ref<Button> freeBoosterButton;
    Ref<Text> startWithoutBoosterText;
    Ref<Button> _tapToPlayButton;
    Ref<MainMenuState> _mainMenuState;
    Ref<PlayerABTestHandler> _playerABTestHandler;
    Ref<Button> _settingsButton;
    Ref<SettingsScreenController> _settingsScreen;
};

}  // namespace brickfall
