/*
 * Draws the race state it is handed onto the screen's widgets. SetAmountOfBots builds the progress
 * markers, UpdateProgressSliders then moves them and lets the crown follow the leader, and
 * disabling the display takes the bots' markers away again. Two parallel lists, sliders and their
 * icons, share one index order with the player last, and the crown, the colouring and the clean-up
 * all rely on it. Button presses are passed on to the gameplay state, and delayed steps run
 * through Invoke by method name.
 */
#include "presentation/hud/GameplayHUDController.h"

#include <algorithm>
#include <string>

#include "data/player/PlayerDataBase.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameplayState.h"
#include "presentation/ui/UiShape.h"

namespace brickfall {

// Note the near twins: _retryButton is the object holding the race's retry control, retryButton
// the crash menu's own button.
void GameplayHUDController::Describe(TypeBuilder<GameplayHUDController>& type) {
    type.Field("_tutorialTapAndHoldScreens", &GameplayHUDController::_tutorialTapAndHoldScreens)
        .Field("_tutorialReleaseScreens", &GameplayHUDController::_tutorialReleaseScreens)
        .Field("_botSliderPrefab", &GameplayHUDController::_botSliderPrefab)
        .Field("_sliderPlayer", &GameplayHUDController::_sliderPlayer)
        .Field("_sliderParentTransform", &GameplayHUDController::_sliderParentTransform)
        .Field("_levelNumberText", &GameplayHUDController::_levelNumberText)
        .Field("_nextLevelNumberText", &GameplayHUDController::_nextLevelNumberText)
        .Field("_retryButton", &GameplayHUDController::_retryButton)
        .Field("_crown", &GameplayHUDController::_crown)
        .Field("_onFireHUD", &GameplayHUDController::_onFireHUD)
        .Field("_onFireStars", &GameplayHUDController::_onFireStars)
        .Field("_defaultCheering", &GameplayHUDController::_defaultCheering)
        .Field("_powerupCheering", &GameplayHUDController::_powerupCheering)
        .Field("_arrowIndicatorCanvas", &GameplayHUDController::_arrowIndicatorCanvas)
        .Field("crashRoot", &GameplayHUDController::crashRoot)
        .Field("retryButton", &GameplayHUDController::retryButton)
        .Field("respawnButton", &GameplayHUDController::respawnButton)
        .Field("activeObjects", &GameplayHUDController::activeObjects)
        .Field("_gameplayState", &GameplayHUDController::_gameplayState);
}

// A reference that is unset or whose object has gone is skipped, so callers need no checks of
// their own.
void GameplayHUDController::SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

void GameplayHUDController::Awake() {
    positionDisplayer();
    if (Button* crashRetry = retryButton.Get()) {
        // The listener holds a Ref, not a bare pointer, so a press after the display has gone does
        // nothing.
        crashRetry->onClick().AddListener([hud = Ref<GameplayHUDController>(this)] {
            GameplayHUDController* live = hud.Get();
            if (!live) {
                return;
            }
            // Closed before the reset, which also brings back the parts the crash menu had hidden.
            live->ShowRespawnMenu(false);
            if (GameplayState* state = live->_gameplayState.Get()) {
                state->ResetLevelFromCrashMenu();
            }
        });
    }
    if (Button* raceRetry = raceRetryButton()) {
        // Copies the state reference as it is in Awake; a later change to _gameplayState would not
        // reach this button.
        raceRetry->onClick().AddListener([state = _gameplayState] {
            if (GameplayState* live = state.Get()) {
                live->ResetLevel();
            }
        });
    }
}

// Level 0 stands for having no player data system.
int GameplayHUDController::PlayerLevel() const {
    const auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(engine());
    return system ? system->PlayerDataBase().Level : 0;
}

void GameplayHUDController::OnEnable() {
    const int level = PlayerLevel();
    CancelInvoke("ShowRetryButton");
    // Levels 1 and 3 hold the retry button back for 10.5 seconds, the others for 1.5. The cancel
    // above keeps an earlier timer from showing it sooner.
    Invoke("ShowRetryButton", level == 1 || level == 3 ? kTutorialRetryDelay : kRetryDelay);
    if (Text* current = _levelNumberText.Get()) {
        current->SetText(std::to_string(level));
    }
    if (Text* next = _nextLevelNumberText.Get()) {
        next->SetText(std::to_string(level + 1));
    }
    // No marker has the crown yet, so the first update with a live marker places it.
    _crownIndex = -1;
    _onFireCounter = 0;
    SetArrowCanvasActive(true);
}

// The order matters: the crown is moved to the player's icon while the lists are still filled, so
// that it does not hang under a bot's marker when ClearHUD destroys those.
void GameplayHUDController::OnDisable() {
    UpdateCrownPosition();
    CancelInvoke("ShowRetryButton");
    HideRetryButton();
    GameObject* crown = _crown.Get();
    Graphic* playerIcon = _playerSliderMeshes.empty() ? nullptr : _playerSliderMeshes.back().Get();
    if (crown && playerIcon) {
        crown->transform().SetParent(&playerIcon->transform(), false);
    }
    ClearHUD();
}

// Comparing index + 1 with the size keeps an empty list out of the loop, where size() - 1 would
// wrap round to a huge unsigned number.
void GameplayHUDController::ClearHUD() {
    // The last marker is the player's, part of the screen; the bots' were made for the level.
    for (std::size_t index = 0; index + 1 < _playerSliders.size(); ++index) {
        if (Slider* marker = _playerSliders[index].Get()) {
            engine().Destroy(marker->gameObject());
        }
    }
    _playerSliders.clear();
    _playerSliderMeshes.clear();
    SetArrowCanvasActive(false);
}

void GameplayHUDController::SetArrowCanvasActive(bool active) {
    SetActive(_arrowIndicatorCanvas, active);
}

// Adds to both lists even when no icon is found, so that one index always means the same racer in
// each.
void GameplayHUDController::AddMarker(Slider& slider) {
    _playerSliders.emplace_back(&slider);
    _playerSliderMeshes.emplace_back(slider.GetComponentInChildren<UiShape>(true));
}

// Replaces the whole set of markers: the old ones go first, then one is made per bot, and the
// player's is added last because the rest of the class looks for it there. Without a parent or
// prefab only the player's marker is listed.
void GameplayHUDController::SetAmountOfBots(int amount) {
    ClearHUD();
    GameObject* parent = _sliderParentTransform.Get();
    const GameObject* prefab = _botSliderPrefab.Get();
    for (int bot = 0; bot < amount && parent && prefab; ++bot) {
        GameObject& marker = Instantiator::Instantiate(*prefab, &parent->transform());
        // Names count from 1, so the first bot's marker is BotSlider_1 at index 0.
        marker.SetName("BotSlider_" + std::to_string(bot + 1));
        if (Slider* slider = marker.GetComponent<Slider>()) {
            AddMarker(*slider);
        }
    }
    if (Slider* player = _sliderPlayer.Get()) {
        AddMarker(*player);
    }
}

void GameplayHUDController::UpdateProgressSliders(float player, const std::vector<float>& bots) {
    if (_playerSliders.empty()) {
        return;
    }
    if (Slider* own = _playerSliders.back().Get()) {
        own->SetNormalizedValue(player);
    }
    // Only pairs that exist on both sides are updated: three values for two markers leave the
    // third value unused. The empty check above keeps the subtraction from wrapping.
    const std::size_t markers = std::min(bots.size(), _playerSliders.size() - 1);
    for (std::size_t index = 0; index < markers; ++index) {
        if (Slider* bot = _playerSliders[index].Get()) {
            bot->SetNormalizedValue(bots[index]);
        }
    }
    UpdateCrownPosition();
}

// Finds the leading marker and moves the crown only when the leader changes. With bots at 0.4 and
// 0.6 and the player at 0.6, the crown goes to index 1; with the player at 0.7 it goes to index 2.
// Between equal bots the lower index wins.
void GameplayHUDController::UpdateCrownPosition() {
    if (_playerSliders.empty()) {
        return;
    }
    const int playerIndex = static_cast<int>(_playerSliders.size()) - 1;
    const auto value = [this](int index) {
        const Slider* marker = _playerSliders[static_cast<std::size_t>(index)].Get();
        // A missing marker counts as -1, which never beats the starting best of -1, so it cannot
        // win the crown.
        return marker ? marker->normalizedValue() : -1.0f;
    };
    float best = -1.0f;
    // Starting from the present holder means nothing moves when no marker is live.
    int candidate = _crownIndex;
    for (int index = 0; index < playerIndex; ++index) {
        if (value(index) > best) {
            best = value(index);
            candidate = index;
        }
    }
    // A tie with the best bot leaves the crown on the bot.
    if (value(playerIndex) > best) {
        candidate = playerIndex;
    }
    if (candidate == _crownIndex || candidate < 0) {
        return;
    }
    // Recorded before the crown and icon are checked, so if either is missing the move is not
    // tried again until the leader changes.
    _crownIndex = candidate;
    GameObject* crown = _crown.Get();
    Graphic* icon = _playerSliderMeshes[static_cast<std::size_t>(candidate)].Get();
    if (!crown || !icon) {
        return;
    }
    crown->transform().SetParent(&icon->transform(), true);
    if (RectTransform* place = crown->GetComponent<RectTransform>()) {
        // Only the sideways offset is cleared; the height stays as the re-parenting left it.
        place->anchoredPosition.x = 0.0f;
    }
}

void GameplayHUDController::UpdatePlayerPosition(int playerPos) {
    if (PlayerPositionDisplayer* displayer = positionDisplayer()) {
        displayer->UpdatePosition(playerPos);
    }
}

// Looks the displayer up under the arrow canvas and remembers it. While none is found, each call
// searches again.
PlayerPositionDisplayer* GameplayHUDController::positionDisplayer() {
    if (!_playerPositionDisplayer) {
        if (GameObject* canvas = _arrowIndicatorCanvas.Get()) {
            _playerPositionDisplayer = Ref<PlayerPositionDisplayer>(
                canvas->GetComponentInChildren<PlayerPositionDisplayer>(true));
        }
    }
    return _playerPositionDisplayer.Get();
}

// Colours the bots' icons only; the player's, last in the list, keeps its own. Markers made later
// are not coloured, so this belongs after SetAmountOfBots.
void GameplayHUDController::SetSliderColor(const Color& color) {
    for (std::size_t index = 0; index + 1 < _playerSliderMeshes.size(); ++index) {
        if (Graphic* icon = _playerSliderMeshes[index].Get()) {
            icon->SetColor({color.r, color.g, color.b, color.a});
        }
    }
}

// The button may sit anywhere below the retry object, and is searched for on each call.
Button* GameplayHUDController::raceRetryButton() const {
    GameObject* retry = _retryButton.Get();
    return retry ? retry->GetComponentInChildren<Button>(true) : nullptr;
}

void GameplayHUDController::ShowRetryButton() {
    SetActive(_retryButton, true);
}

// Does not cancel a pending delayed show; OnDisable does that itself before calling this.
void GameplayHUDController::HideRetryButton() {
    SetActive(_retryButton, false);
}

bool GameplayHUDController::isCrashMenuOpen() const {
    const GameObject* root = crashRoot.Get();
    return root && root->activeSelf();
}

// The crash menu and the normal race parts are exclusive: opening one hides the other, arrows
// included.
void GameplayHUDController::ShowRespawnMenu(bool show) {
    SetActive(crashRoot, show);
    for (const Ref<GameObject>& part : activeObjects) {
        SetActive(part, !show);
    }
    SetArrowCanvasActive(!show);
}

// Entry 0 is the ordinary hint and entry 1 the one for the powerup box; a list too short for the
// index shows no hint, but the arrows are hidden all the same.
void GameplayHUDController::ShowTutorialTapAndHoldScreen(bool powerupBox) {
    const std::size_t index = powerupBox ? 1 : 0;
    if (index < _tutorialTapAndHoldScreens.size()) {
        SetActive(_tutorialTapAndHoldScreens[index], true);
    }
    SetArrowCanvasActive(false);
}

// Takes the place of the tap-and-hold hint with the same index, so the two are not on screen
// together.
void GameplayHUDController::ShowTutorialReleaseScreen(bool powerupBox) {
    const std::size_t index = powerupBox ? 1 : 0;
    if (index < _tutorialTapAndHoldScreens.size()) {
        SetActive(_tutorialTapAndHoldScreens[index], false);
    }
    if (index < _tutorialReleaseScreens.size()) {
        SetActive(_tutorialReleaseScreens[index], true);
    }
    SetArrowCanvasActive(false);
}

// Clears both kinds of hint whichever was up, then brings back the arrows that the hints had
// hidden.
void GameplayHUDController::HidetutorialScreens() {
    for (const auto* screens : {&_tutorialTapAndHoldScreens, &_tutorialReleaseScreens}) {
        for (const Ref<GameObject>& screen : *screens) {
            SetActive(screen, false);
        }
    }
    SetArrowCanvasActive(true);
}

void GameplayHUDController::ShowCheering(PowerupType powerupType) {
    // The labels start at powerup value 1: value 1 uses entry 0, while value 0 gives -1 and shows
    // nothing.
    const int index = static_cast<int>(powerupType) - 1;
    if (index < 0 || index >= static_cast<int>(_powerupCheering.size())) {
        return;
    }
    CheeringTextConfigurator* label = _powerupCheering[static_cast<std::size_t>(index)].Get();
    // A label already on screen is left alone, so repeated powerups do not extend its time.
    if (label && !label->isShowing()) {
        label->Show();
    }
}

void GameplayHUDController::ShowCheering(CheeringType cheeringType) {
    CheeringTextConfigurator* label = _defaultCheering.Get();
    // A new cheering is dropped while one is showing, rather than replacing its text midway.
    if (label && !label->isShowing()) {
        label->Show(cheeringType);
    }
}

// Compares the new count with the one last shown and plays the matching animation. An unchanged
// count returns early, so calling this repeatedly does not restart the animation.
void GameplayHUDController::UpdateOnFireText(int value) {
    const int shown = _onFireCounter;
    if (value == shown) {
        return;
    }
    StarMeterAnimation* meter = _onFireHUD.Get();
    if (value < shown) {
        if (meter) {
            meter->Play(StarMeterAnimation::kCrash);
        }
        // The stars stay lit while the crash animation starts, and are put out half a second
        // later.
        Invoke("HideOnFireStars", kHideStarsDelay);
    } else {
        if (meter) {
            meter->Play(StarMeterAnimation::kIdle);
        }
        for (int star = 0; star < kStarCount && star < static_cast<int>(_onFireStars.size());
             ++star) {
            // Lights the first stars up to the count: a value of 2 turns on entries 0 and 1 and
            // turns off entry 2.
            SetActive(_onFireStars[static_cast<std::size_t>(star)], star < value);
        }
    }
    _onFireCounter = value;
    // Reaching exactly three plays the fire animation straight after the idle one started above.
    if (value == kStarCount && meter) {
        meter->Play(StarMeterAnimation::kFire);
    }
}

void GameplayHUDController::HideOnFireStars() {
    for (int star = 0; star < kStarCount && star < static_cast<int>(_onFireStars.size()); ++star) {
        SetActive(_onFireStars[static_cast<std::size_t>(star)], false);
    }
}

// Lists the methods that Invoke calls by name. Another delayed call needs its own entry here,
// spelled as in the Invoke.
const MethodTable& GameplayHUDController::Methods() const {
    static const MethodTable table = MethodTable::Of<GameplayHUDController>(
        Behaviour::Methods(), {{"ShowRetryButton", &GameplayHUDController::ShowRetryButton},
                               {"HideOnFireStars", &GameplayHUDController::HideOnFireStars}});
    return table;
}

}  // namespace brickfall
