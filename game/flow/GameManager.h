#pragma once

#include <memory>
#include <vector>

#include "characters/BotController.h"
#include "characters/CharacterController.h"
#include "characters/PlayerABTestHandler.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/GameSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineHandle.h"
#include "engine/core/Ref.h"
#include "framework/System.h"
#include "game/level/Chunk.h"
#include "game/level/LevelController.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"
#include "game/race/TimeManager.h"
#include "presentation/CameraController.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/ScreenShaker.h"
#include "presentation/hud/GameplayHUDController.h"
#include "presentation/screens/MainMenuScreenController.h"

namespace brickfall {

class PlayerDataBase;

// The spine of a race: launches the player's level (track, start grid), starts the race
// when the countdown ends, relaunches on a retry or a loss, advances on a win, keeps the
// race clock, and when the player dies runs time down to a stop and opens the crash menu,
// whose revive is paid for by a rewarded video.
class GameManager : public System {
public:
    static constexpr const char* kSlowDownSequence = "SlowDown";
    static constexpr float kSlowDownDelay = 1.0f;
    static constexpr float kSlowDownLength = 0.5f;
    static constexpr float kSlowDownRate = 2.0f;
    // The player's start point: the world up direction times this.
    static constexpr float kSpawnHeight = 1.5f;

    void InitNewGame();
    void LaunchLevel();
    void CreateLevel(const LevelSettingsBase::LevelData& levelData, int participantLinesCount);
    Coroutine CreatePlayers(LevelSettingsBase::LevelData level,
                            BotSpawningSettingsBase::BotSpawningInfo botSpawning);
    void StartGameRound();
    void ResetAndLaunchLevel();
    void GoToNextLevel();
    void EnablePhysics(bool enable);
    int GetPlayerPosition() const;
    void OnRaceStart();
    float OnRaceEnd() const;
    // The crash menu's revive: a rewarded video, then the player races on.
    void OnRespawnPressed();

    bool isSlowingDown() const;
    HapticController* hapticController() const { return _hapticController.Get(); }
    LevelController* level() const { return _level.Get(); }
    GameObject* player() const { return _player.Get(); }
    Chunk* finishLine() const { return _finishLine.Get(); }
    // The id and zone of the level laid by the last launch; -1 before any.
    int levelId() const { return _levelId; }
    ZoningType zone() const { return _zone; }
    const RaceEndHandler::Characters& allCharacters() const { return *_allCharacters; }
    const std::vector<Ref<BotController>>& bots() const { return _bots; }
    PlayerDataBase* playerData() const;

    static void Describe(TypeBuilder<GameManager>& type) {
        type.Field("_playerABTestHandler", &GameManager::_playerABTestHandler)
            .Field("_botPrefabs", &GameManager::_botPrefabs)
            .Field("_timeManager", &GameManager::_timeManager)
            .Field("_hapticController", &GameManager::_hapticController)
            .Field("_screenShaker", &GameManager::_screenShaker)
            .Field("_gameplayHudController", &GameManager::_gameplayHudController)
            .Field("_mainMenuScreenController", &GameManager::_mainMenuScreenController)
            .Field("_raceInfoProvider", &GameManager::_raceInfoProvider)
            .Field("_raceEndHandler", &GameManager::_raceEndHandler);
    }

protected:
    void Awake() override;
    void Start() override { InitNewGame(); }

private:
    Coroutine SlowDown();
    void OnPlayerDead();
    void SubscribeToPlayerDeath();
    glm::ivec2 ZoningLimits() const;
    // Bots from the last level are reused, spare ones destroyed, missing ones made from the
    // templates; each is placed on its line of the start grid and tuned for the level.
    void PlaceBots(const LevelSettingsBase::LevelData& level,
                   const BotSpawningSettingsBase::BotSpawningInfo& botSpawning,
                   const glm::vec3& spawnPoint);
    BotController* BotAt(std::size_t index, const std::vector<const TemplateRef*>& templates);
    void DestroyBots();
    // Hands the racers to the standings and the finish line.
    void SetUpRace();

    Ref<PlayerABTestHandler> _playerABTestHandler;
    std::vector<TemplateRef> _botPrefabs;
    Ref<TimeManager> _timeManager;
    Ref<HapticController> _hapticController;
    Ref<ScreenShaker> _screenShaker;
    // The gameplay display; the player's controller talks to it through its own interface.
    Ref<GameplayHUDController> _gameplayHudController;
    Ref<MainMenuScreenController> _mainMenuScreenController;
    Ref<RaceInfoProvider> _raceInfoProvider;
    Ref<RaceEndHandler> _raceEndHandler;

    Ref<LevelController> _level;
    Ref<PlayerDataSystem> _playerDataSystem;
    BoundSettings<GameSettingsBase> _gameSettings;
    BoundSettings<OtherSettingsBase> _otherSettings;
    BoundSettings<ZoningSettingsBase> _zoningSettings;
    BoundSettings<BotSpawningSettingsBase> _botSpawnningSettings;
    BoundSettings<LevelSettingsBase> _levelSettings;
    Ref<GameObject> _player;
    std::vector<Ref<BotController>> _bots;
    // The player first, then the bots in spawn order; shared with the finish handler.
    std::shared_ptr<RaceEndHandler::Characters> _allCharacters =
        std::make_shared<RaceEndHandler::Characters>();
    Ref<CameraController> _cameraController;
    double _startRaceTime = 0.0;
    Ref<Chunk> _finishLine;
    int _levelId = -1;
    ZoningType _zone = ZoningType::CITY;
    CoroutineHandle _slowDown;
};

}  // namespace brickfall
