/*
 * Spawns the player from a prefab and forwards the game flow's calls to whichever controller that
 * instance carries. InstantiatePlayer has to run first: it fills the two controller references
 * that the later calls read. Until then, or when the instance carries neither controller, Init,
 * ResetInput and EnableTutorialMode do nothing.
 */
#include "characters/PlayerABTestHandler.h"

#include "data/settings/OtherSettingsSystem.h"
#include "data/tracking/TrackingSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

// Clears both controller references, so IsPlayerSpawned answers false until InstantiatePlayer has
// run.
void PlayerABTestHandler::Awake() {
    _oldPlayerController.Reset();
    _playerSwipeController.Reset();
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
    // Without a tracking system the build ID is not reported, but loading still counts as done.
    if (auto* tracker = ServiceLocator::GetSystem<TrackingSystem>(engine())) {
        _trackingSystem = Ref<TrackingSystem>(tracker);
        tracker->ChangeBuildID(kBuildId);
    }
    _haveLoaded = true;
}

GameObject* PlayerABTestHandler::InstantiatePlayer() {
    const GameObject* original = _playerControllerPrefab.Get();
    if (!original) {
        Log::Error("PlayerABTestHandler: no player template assigned", this, "characters");
        return nullptr;
    }
    GameObject& player = Instantiator::Instantiate(*original);
    // Each reference stays empty if the instance lacks that component, and the forwarding methods
    // branch on this. A second call makes another player and points the references at it.
    _oldPlayerController = Ref<OldPlayerController>(player.GetComponent<OldPlayerController>());
    _playerSwipeController =
        Ref<PlayerSwipeController>(player.GetComponent<PlayerSwipeController>());
    return &player;
}

bool PlayerABTestHandler::IsPlayerSpawned() const {
    return _oldPlayerController || _playerSwipeController;
}

void PlayerABTestHandler::Init(const glm::vec3& pos, TimeManager* timeManager,
                               HapticController* hapticController,
                               CameraController* cameraController, Behaviour* hudController,
                               ScreenShaker* screenShaker) {
    if (OldPlayerController* player = _oldPlayerController.Get()) {
        player->Init(pos, timeManager, hapticController, cameraController, hudController,
                     screenShaker);
    }
}

void PlayerABTestHandler::ResetInput() {
    if (OldPlayerController* player = _oldPlayerController.Get()) {
        player->ResetInput();
    }
}

void PlayerABTestHandler::EnableTutorialMode(bool powerupTutorial) {
    if (OldPlayerController* player = _oldPlayerController.Get()) {
        player->EnableTutorialMode(powerupTutorial);
    }
}

// The old controller is asked first, so it wins if the instance carries both.
int PlayerABTestHandler::GetPlayerPosition() const {
    if (const OldPlayerController* player = _oldPlayerController.Get()) {
        return player->racePosition();
    }
    if (const PlayerSwipeController* swipe = _playerSwipeController.Get()) {
        return swipe->racePosition();
    }
    return kPositionWithoutController;
}

}  // namespace brickfall
