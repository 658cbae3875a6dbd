#pragma once

#include <glm/glm.hpp>

#include "characters/OldPlayerController.h"
#include "characters/PlayerSwipeController.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/App.h"

namespace brickfall {

class CameraController;
class HapticController;
class ScreenShaker;
class TrackingSystem;
class TimeManager;

// Creates the player's character from its template and passes the game flow's calls on to
// its controller. Only an OldPlayerController is driven; a swipe controller is only asked
// for its race position.
class PlayerABTestHandler : public Behaviour {
public:
    // Reported to analytics as the build identifier.
    static constexpr const char* kBuildId = App::kVersion;
    // What GetPlayerPosition answers when the template carries no controller.
    static constexpr int kPositionWithoutController = 3;

    bool HaveLoaded() const { return _haveLoaded; }
    // None (and an error) when no template is assigned.
    GameObject* InstantiatePlayer();
    bool IsPlayerSpawned() const;
    void Init(const glm::vec3& pos, TimeManager* timeManager, HapticController* hapticController,
              CameraController* cameraController, Behaviour* hudController,
              ScreenShaker* screenShaker);
    void ResetInput();
    void EnableTutorialMode(bool powerupTutorial);
    int GetPlayerPosition() const;
    OldPlayerController* PlayerController() const { return _oldPlayerController.Get(); }

    static void Describe(TypeBuilder<PlayerABTestHandler>& type) {
        type.Field("_playerControllerPrefab", &PlayerABTestHandler::_playerControllerPrefab);
    }

protected:
    void Awake() override;

private:
    TemplateRef _playerControllerPrefab;
    Ref<OldPlayerController> _oldPlayerController;
    Ref<PlayerSwipeController> _playerSwipeController;
    BoundSettings<OtherSettingsBase> _otherSettings;
    Ref<TrackingSystem> _trackingSystem;
    bool _haveLoaded = false;
};

}  // namespace brickfall
