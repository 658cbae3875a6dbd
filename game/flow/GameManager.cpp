#include "game/flow/GameManager.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "characters/PlayerABTestHandler.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/BotSpawningSettingsSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "data/settings/LevelSettingsSystem.h"
#include "data/settings/ZoningSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "game/level/Chunk.h"
#include "game/level/LevelController.h"
#include "game/level/LevelLayout.h"
#include "game/race/TimeManager.h"
#include "presentation/CameraController.h"

namespace brickfall {
void GameManager::Awake() {
    _zoningSettings = SettingsOf<ZoningSettingsSystem>(engine());
    _gameSettings = SettingsOf<GameSettingsSystem>(engine());
    _botSpawnningSettings = SettingsOf<BotSpawningSettingsSystem>(engine());
    _levelSettings = SettingsOf<LevelSettingsSystem>(engine());
    _gameSettings.Writable().levelsData.InitLevels();
    _levelSettings.Writable().levelsData.InitLevels();
    _cameraController = Ref<CameraController>(engine().FindObjectOfType<CameraController>());
}

PlayerDataBase* GameManager::playerData() const {
    PlayerDataSystem* system = _playerDataSystem.Get();
    return system ? &system->PlayerDataBase() : nullptr;
}

void GameManager::InitNewGame() {
    _playerDataSystem =
        Ref<PlayerDataSystem>(ServiceLocator::GetSystem<PlayerDataSystem>(engine()));
    LaunchLevel();
}

glm::ivec2 GameManager::ZoningLimits() const {
    const auto& zoning = _zoningSettings->zoningData.zoning;
    return {zoning.front().range.y, zoning.back().range.y};
}

void GameManager::LaunchLevel() {
    const PlayerDataBase* progress = playerData();
    if (!progress || _zoningSettings->zoningData.zoning.empty()) {
        Log::Error(
            "GameManager: can't launch a level without the player data and the zones of the "
            "zoning settings",
            this, "game");
        return;
    }
    const LevelSettingsBase::LevelData* levelData =
        _levelSettings->levelsData.GetCurrentLevel(ZoningLimits(), *progress);
    const BotSpawningSettingsBase::BotSpawningInfo* botSpawning =
        _botSpawnningSettings->botSpawningData.GetBotSpawningInfoFromLevelNum(progress->Level);
    if (!levelData || !botSpawning) {
        Log::Error("GameManager: no level or bot band for level " + std::to_string(progress->Level),
                   this, "game");
        return;
    }
    CreateLevel(*levelData, botSpawning->maxBotLines);
    StartCoroutine(CreatePlayers(*botSpawning), "CreatePlayers");
}

void GameManager::CreateLevel(const LevelSettingsBase::LevelData& levelData,
                              int participantLinesCount) {
    const ZoningSettingsBase::ZoningInfo* zone =
        _zoningSettings->zoningData.GetZoningFromLevelNum(levelData.Id);
    if (!zone) {
        Log::Error("GameManager: no zone serves level id " + std::to_string(levelData.Id), this,
                   "game");
        return;
    }
    _levelId = levelData.Id;
    _zone = zone->type;
    LevelController* level = LevelLayout::Lay(engine(), _levelSettings->levelsData, levelData,
                                              *zone, participantLinesCount);
    _level = Ref<LevelController>(level);
    _finishLine = Ref<Chunk>(level->GetFinishLine());
}

void GameManager::SubscribeToPlayerDeath() {
    GameObject* player = _player.Get();
    CharacterController* character = player ? player->GetComponent<CharacterController>() : nullptr;
    if (character) {
        character->SubscribeOnDead([manager = Ref<GameManager>(this)] {
            if (GameManager* live = manager.Get()) {
                live->OnPlayerDead();
            }
        });
    }
}

Coroutine GameManager::CreatePlayers(BotSpawningSettingsBase::BotSpawningInfo /*botSpawning*/) {
    // Bots join the grid here once they exist; until then the player races alone.
    PlayerABTestHandler* handler = _playerABTestHandler.Get();
    while (handler && !handler->HaveLoaded()) {
        co_await NextFrame();
        handler = _playerABTestHandler.Get();
    }
    if (!handler) {
        Log::Error("GameManager: no player handler to place the player", this, "game");
        co_return;
    }
    const glm::vec3 spawnPoint = glm::vec3(0.0f, 1.0f, 0.0f) * kSpawnHeight;
    if (!handler->IsPlayerSpawned()) {
        _player = Ref<GameObject>(handler->InstantiatePlayer());
        SubscribeToPlayerDeath();
    }
    handler->Init(spawnPoint, _timeManager.Get(), _hapticController.Get(), _cameraController.Get(),
                  _gameplayHudController.Get(), _screenShaker.Get());
    _allCharacters.clear();
    GameObject* player = _player.Get();
    CharacterController* character = player ? player->GetComponent<CharacterController>() : nullptr;
    if (!character) {
        co_return;
    }
    _allCharacters.emplace_back(character);
    if (CameraController* camera = _cameraController.Get()) {
        camera->SetTarget(character);
    }
    if (LevelController* level = _level.Get()) {
        level->SetOwners({character});
    }
}

void GameManager::StartGameRound() {
    PlayerABTestHandler* handler = _playerABTestHandler.Get();
    if (handler) {
        handler->ResetInput();
    }
    for (const Ref<CharacterController>& character : _allCharacters) {
        if (CharacterController* live = character.Get()) {
            live->StartRace();
        }
    }
    const PlayerDataBase* progress = playerData();
    const int level = progress ? progress->Level : 0;
    if (handler && (level == 1 || level == 3)) {
        handler->EnableTutorialMode(level == 3);
    }
}

void GameManager::ResetAndLaunchLevel() {
    if (LevelController* level = _level.Get()) {
        engine().Destroy(level->gameObject());
    }
    _level.Reset();
    _finishLine.Reset();
    if (TimeManager* timeManager = _timeManager.Get()) {
        timeManager->StopSlowDown();
    }
    EnablePhysics(true);
    LaunchLevel();
}

void GameManager::GoToNextLevel() {
    PlayerDataSystem* progress = _playerDataSystem.Get();
    if (progress) {
        _gameSettings->levelsData.GoToNextLevel(*progress);
    }
    ResetAndLaunchLevel();
}

void GameManager::EnablePhysics(bool enable) {
    if (enable) {
        engine().time().SetTimeScale(1.0f);
        StopCoroutine(kSlowDownSequence);
    } else {
        _slowDown = StartCoroutine(SlowDown(), kSlowDownSequence);
    }
}

bool GameManager::isSlowingDown() const {
    return engine().scheduler().IsRunning(_slowDown);
}

Coroutine GameManager::SlowDown() {
    co_await WaitForSeconds(kSlowDownDelay);
    float remaining = kSlowDownLength;
    while (remaining > 0.0f) {
        Time& time = engine().time();
        remaining -= time.unscaledDeltaTime();
        time.SetTimeScale(
            std::clamp(time.timeScale() - kSlowDownRate * time.unscaledDeltaTime(), 0.0f, 1.0f));
        co_await WaitForEndOfFrame();
    }
}

void GameManager::OnPlayerDead() {
    // The respawn menu opens here once the gameplay display exists.
    EnablePhysics(false);
}

int GameManager::GetPlayerPosition() const {
    const PlayerABTestHandler* handler = _playerABTestHandler.Get();
    return handler ? handler->GetPlayerPosition() : PlayerABTestHandler::kPositionWithoutController;
}

void GameManager::OnRaceStart() {
    _startRaceTime = engine().time().time();
}

float GameManager::OnRaceEnd() const {
    return static_cast<float>(engine().time().time() - _startRaceTime);
}

}  // namespace brickfall
