#pragma once

#include <vector>

#include "characters/PlayerHud.h"
#include "data/settings/CheeringType.h"
#include "data/settings/PowerupType.h"
#include "engine/assets/Color.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/hud/CheeringTextConfigurator.h"
#include "presentation/hud/PlayerPositionDisplayer.h"
#include "presentation/hud/StarMeterAnimation.h"

namespace brickfall {

class GameplayState;

// The race display: one progress marker per racer with a crown on the leader, the level
// and next level numbers, the player's place, the star meter, cheering labels, the two
// tutorial hints, the retry button a moment after the start, and the crash menu with its
// revive and restart. It shows what it is given and keeps no race logic.
class GameplayHUDController final : public Behaviour, public PlayerHud {
public:
    static constexpr float kTutorialRetryDelay = 10.5f;
    static constexpr float kRetryDelay = 1.5f;
    static constexpr float kHideStarsDelay = 0.5f;
    static constexpr int kStarCount = 3;

    void SetAmountOfBots(int amount);
    void UpdateProgressSliders(float player, const std::vector<float>& bots);
    void UpdatePlayerPosition(int playerPos);
    void SetSliderColor(const Color& color);
    void ShowRetryButton();
    void HideRetryButton();
    void ShowRespawnMenu(bool show);
    void ShowTutorialTapAndHoldScreen(bool powerupBox) override;
    void ShowTutorialReleaseScreen(bool powerupBox) override;
    void HidetutorialScreens() override;
    void ShowCheering(PowerupType powerupType) override;
    void ShowCheering(CheeringType cheeringType);
    void UpdateOnFireText(int value);
    void HideOnFireStars();

    int crownIndex() const { return _crownIndex; }
    int onFireCounter() const { return _onFireCounter; }
    // Bots' markers in bot order, the player's last.
    const std::vector<Ref<Slider>>& playerSliders() const { return _playerSliders; }
    const std::vector<Ref<Graphic>>& playerSliderMeshes() const { return _playerSliderMeshes; }
    GameObject* crown() const { return _crown.Get(); }
    GameObject* crashMenu() const { return crashRoot.Get(); }
    bool isCrashMenuOpen() const;
    Button* crashRetryButton() const { return retryButton.Get(); }
    Button* reviveButton() const { return respawnButton.Get(); }
    // The race's retry button (shown after its delay).
    Button* raceRetryButton() const;
    PlayerPositionDisplayer* positionDisplayer();
    Text* levelNumberText() const { return _levelNumberText.Get(); }
    Text* nextLevelNumberText() const { return _nextLevelNumberText.Get(); }

    const MethodTable& Methods() const override;
    static void Describe(TypeBuilder<GameplayHUDController>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearHUD();
    void UpdateCrownPosition();
    void AddMarker(Slider& slider);
    void SetArrowCanvasActive(bool active);
    int PlayerLevel() const;
    static void SetActive(const Ref<GameObject>& object, bool active);

    std::vector<Ref<GameObject>> _tutorialTapAndHoldScreens;
    std::vector<Ref<GameObject>> _tutorialReleaseScreens;
    TemplateRef _botSliderPrefab;
    Ref<Slider> _sliderPlayer;
    Ref<GameObject> _sliderParentTransform;
    Ref<Text> _levelNumberText;
    Ref<Text> _nextLevelNumberText;
    Ref<GameObject> _retryButton;
    Ref<GameObject> _crown;
    Ref<StarMeterAnimation> _onFireHUD;
    std::vector<Ref<GameObject>> _onFireStars;
    Ref<CheeringTextConfigurator> _defaultCheering;
    std::vector<Ref<CheeringTextConfigurator>> _powerupCheering;
    Ref<GameObject> _arrowIndicatorCanvas;
    Ref<GameObject> crashRoot;
    Ref<Button> retryButton;
    Ref<Button> respawnButton;
    std::vector<Ref<GameObject>> activeObjects;
    // Where the two retry controls are bound.
    Ref<GameplayState> _gameplayState;

    int _crownIndex = -1;
    int _onFireCounter = 0;
    std::vector<Ref<Slider>> _playerSliders;
    std::vector<Ref<Graphic>> _playerSliderMeshes;
    Ref<PlayerPositionDisplayer> _playerPositionDisplayer;
};

}  // namespace brickfall
