#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace brickfall {

class MainMenuState;
class PlayerABTestHandler;

// The menu before a race: a loading indicator until the level is built, then tap to play;
// from level 4 on also a free start booster paid for by a rewarded video.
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

    static void Describe(TypeBuilder<MainMenuScreenController>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshBoosterOffer();

    Ref<GameObject> _loading;
    // Waits for the publisher's privacy settings screen, which the services stand-in does not
    // offer yet: the button keeps its place in the layout, hidden and unbound.
    Ref<Button> privacyPolicyButton;
    Ref<Button> freeBoosterButton;
    Ref<Text> startWithoutBoosterText;
    Ref<Button> _tapToPlayButton;
    Ref<MainMenuState> _mainMenuState;
    Ref<PlayerABTestHandler> _playerABTestHandler;
};

}  // namespace brickfall
