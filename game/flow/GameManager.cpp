/*
 * Runs a race's life from building the level to restarting it. InitNewGame or a reset calls
 * LaunchLevel, which picks the level and bot band, lays the track at once and starts a coroutine
 * that waits for the player handler, places the racers and wires up standings and finish.
 * StartGameRound later sets the racers off. _allCharacters holds the player first and the bots
 * after, and SetUpRace relies on that order. A death opens the revive menu and slows time; a
 * revive or a reset undoes both. Awake must have bound the settings before a launch.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "characters/PlayerABTestHandler.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/BotSpawningSettingsSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "data/settings/LevelSettingsSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/ZoningSettingsSystem.h"
#include "data/sound/SoundSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/utils/ListExtensions.h"
#include "game/flow/FlowEvents.h"
#include "game/level/Chunk.h"
#include "game/level/LevelController.h"
#include "game/level/LevelLayout.h"
#include "game/level/RacingLines.h"
#include "game/race/FinishLine.h"
#include "game/race/TimeManager.h"
#include "presentation/CameraController.h"
#include "presentation/screens/RewardedOffer.h"

namespace brickfall {
void GameManager::Awake() {
    _zoningSettings = SettingsOf<ZoningSettingsSystem>(engine());
    _gameSettings = SettingsOf<GameSettingsSystem>(engine());
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
    _botSpawnningSettings = SettingsOf<BotSpawningSettingsSystem>(engine());
    _levelSettings = SettingsOf<LevelSettingsSystem>(engine());
    // Both level sets are initialised ahead of their readers: LaunchLevel uses the level settings,
    // GoToNextLevel the game settings.
    _gameSettings.Writable().levelsData.InitLevels();
    _levelSettings.Writable().levelsData.InitLevels();
    _cameraController = Ref<CameraController>(engine().FindObjectOfType<CameraController>());
    GameplayHUDController* hud = _gameplayHudController.Get();
    if (Button* revive = hud ? hud->reviveButton() : nullptr) {
        // The listener holds a Ref instead of a raw pointer, so a click after the manager is gone
        // does nothing.
        revive->onClick().AddListener([manager = Ref<GameManager>(this)] {
            if (GameManager* live = manager.Get()) {
                live->OnRespawnPressed();
            }
        });
    }
}

PlayerDataBase* GameManager::playerData() const {
    PlayerDataSystem* system = _playerDataSystem.Get();
    return system ? &system->PlayerDataBase() : nullptr;
}

void GameManager::InitNewGame() {
    // LaunchLevel gives up without player data, so the system has to be looked up first.
    _playerDataSystem =
        Ref<PlayerDataSystem>(ServiceLocator::GetSystem<PlayerDataSystem>(engine()));
    LaunchLevel();
}

// Calls front() and back(), so the zone list must not be empty; LaunchLevel checks that first.
// Ranges (1, 10), (11, 20) and (21, 35) give (10, 35).
glm::ivec2 GameManager::ZoningLimits() const {
    const auto& zoning = _zoningSettings->zoningData.zoning;
    return {zoning.front().range.y, zoning.back().range.y};
}

void GameManager::LaunchLevel() {
    PlayerDataBase* progress = playerData();
    if (!progress || _zoningSettings->zoningData.zoning.empty()) {
        Log::Error(
            "GameManager: can't launch a level without the player data and the zones of the "
            "zoning settings",
            this, "game");
        return;
    }
    // A damaged or hand-edited record would race on an empty track for ever.
    if (_levelSettings->levelsData.RepairRecord(ZoningLimits(), *progress)) {
        // No null check is needed here, because a non-null progress came through this same
        // reference.
        _playerDataSystem.Get()->Save();
    }
    const LevelSettingsBase::LevelData* levelData =
        _levelSettings->levelsData.GetCurrentLevel(ZoningLimits(), *progress);
    const BotSpawningSettingsBase::BotSpawningInfo* botSpawning =
        _botSpawnningSettings->botSpawningData.GetBotSpawningInfoFromLevelNum(progress->Level);
    // Checked before anything is built, so a failed lookup leaves no half-made level.
    if (!levelData || !botSpawning) {
        Log::Error("GameManager: no level or bot band for level " + std::to_string(progress->Level),
                   this, "game");
        return;
    }
    // The track comes first, because CreatePlayers goes on to use the _level and _finishLine set
    // here.
    CreateLevel(*levelData, botSpawning->maxBotLines);
    StartCoroutine(CreatePlayers(*levelData, *botSpawning), "CreatePlayers");
}

void GameManager::CreateLevel(const LevelSettingsBase::LevelData& levelData,
                              int participantLinesCount) {
    // The zone is chosen by the level data's own Id, whereas the bot band in LaunchLevel goes by
    // the player's Level.
    const ZoningSettingsBase::ZoningInfo* zone =
        _zoningSettings->zoningData.GetZoningFromLevelNum(levelData.Id);
    if (!zone) {
        Log::Error("GameManager: no zone serves level id " + std::to_string(levelData.Id), this,
                   "game");
        return;
    }
    _levelId = levelData.Id;
    _zone = zone->type;
    SoundSystem::MusicFor(engine(), _zone);
    LevelController* level = LevelLayout::Lay(engine(), _levelSettings->levelsData, levelData,
                                              *zone, participantLinesCount);
    _level = Ref<LevelController>(level);
    // SetUpRace later takes the FinishLine component and the finish position from this chunk.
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

// Takes the level and bot data by value, since the coroutine can outlive the call that started it
// while it waits for the handler. A missing handler or player ends it early, before the race is
// set up.
Coroutine GameManager::CreatePlayers(LevelSettingsBase::LevelData level,
                                     BotSpawningSettingsBase::BotSpawningInfo botSpawning) {
    PlayerABTestHandler* handler = _playerABTestHandler.Get();
    while (handler && !handler->HaveLoaded()) {
        co_await NextFrame();
        // Fetched again after each wait, since the handler may be destroyed in the meantime; the
        // loop then ends and the check below reports it.
        handler = _playerABTestHandler.Get();
    }
    if (!handler) {
        Log::Error("GameManager: no player handler to place the player", this, "game");
        co_return;
    }
    const glm::vec3 spawnPoint = glm::vec3(0.0f, 1.0f, 0.0f) * kSpawnHeight;
    // Only a newly made player gets the death listener. On a relaunch with the player still there
    // just the Init below runs, so a death is not reported twice.
    if (!handler->IsPlayerSpawned()) {
        _player = Ref<GameObject>(handler->InstantiatePlayer());
        SubscribeToPlayerDeath();
    }
    handler->Init(spawnPoint, _timeManager.Get(), _hapticController.Get(), _cameraController.Get(),
                  _gameplayHudController.Get(), _screenShaker.Get());
    // Emptied in place, not replaced: SetUpRace hands this same list to the finish handler.
    _allCharacters->clear();
    GameObject* player = _player.Get();
    CharacterController* character = player ? player->GetComponent<CharacterController>() : nullptr;
    if (!character) {
        co_return;
    }
    // The player goes in before the bots, because SetUpRace treats the front entry as the player.
    _allCharacters->emplace_back(character);
    if (CameraController* camera = _cameraController.Get()) {
        camera->SetTarget(character);
    }
    PlaceBots(level, botSpawning, spawnPoint);
    if (LevelController* track = _level.Get()) {
        std::vector<CharacterController*> owners;
        for (const Ref<CharacterController>& racer : *_allCharacters) {
            owners.push_back(racer.Get());
        }
        // The owners keep the order of _allCharacters: the player at index 0, then the bots.
        track->SetOwners(owners);
    }
    SetUpRace();
    if (MainMenuScreenController* menu = _mainMenuScreenController.Get()) {
        // Shown after the racers are placed and SetUpRace has run; on a restart it follows the
        // loading view put up by ResetAndLaunchLevel.
        menu->ShowTapToPlay();
    }
    if (GameplayHUDController* hud = _gameplayHudController.Get()) {
        hud->SetAmountOfBots(static_cast<int>(_bots.size()));
    }
}

void GameManager::PlaceBots(const LevelSettingsBase::LevelData& level,
                            const BotSpawningSettingsBase::BotSpawningInfo& botSpawning,
                            const glm::vec3& spawnPoint) {
    // A negative amount counts as zero, so the cast cannot wrap round to a huge number.
    const auto wanted = static_cast<std::size_t>(std::max(botSpawning.botAmount, 0));
    // Trims bots kept from an earlier launch: with 5 held and 3 wanted, the last two go.
    while (_bots.size() > wanted) {
        if (BotController* spare = _bots.back().Get()) {
            engine().DestroyImmediate(spare->gameObject());
        }
        _bots.pop_back();
    }
    std::vector<const TemplateRef*> templates;
    for (const TemplateRef& prefab : _botPrefabs) {
        templates.push_back(&prefab);
    }
    // With no bots yet, the shuffled templates decide who appears; with bots kept, the shuffle
    // changes their grid places instead. If more are wanted than were kept, the added ones take
    // templates in listed order.
    if (_bots.empty()) {
        ListExtensions::Shuffle(templates, engine().random());
    } else {
        ListExtensions::Shuffle(_bots, engine().random());
    }
    const OtherSettingsBase& other = *_otherSettings;
    for (std::size_t index = 0; index < wanted; ++index) {
        BotController* bot = BotAt(index, templates);
        // A bot that can't be made stops the placing, and those already placed stay in the race.
        if (!bot) {
            return;
        }
        _allCharacters->emplace_back(bot);
        // Names count from 1 and grid places from 0, so Bot_1 stands at grid index 0.
        const int b = static_cast<int>(index);
        bot->gameObject().SetName("Bot_" + std::to_string(b + 1));
        bot->Init(
            spawnPoint + RacingLines::GridOffset(b, botSpawning, other.distanceBetweenPlayers),
            _timeManager.Get());
        bot->SetAngleDeviation(level.botAngleDeviation);
        bot->SetJumpWaitDelay(level.botMaxJumpDelay);
        bot->SetColor(other.botsSurfaceColor, other.botsJointsColor);
    }
}

// Returns the bot already held at this index, or makes one from a template and appends it.
// PlaceBots asks with indexes rising from 0, so a new bot's place in _bots equals its index.
BotController* GameManager::BotAt(std::size_t index,
                                  const std::vector<const TemplateRef*>& templates) {
    if (index < _bots.size()) {
        return _bots[index].Get();
    }
    // Templates repeat when bots outnumber them: with 3 templates, index 4 takes entry 1.
    const GameObject* original =
        templates.empty() ? nullptr : templates[index % templates.size()]->Get();
    BotController* bot =
        original ? Instantiator::Instantiate(*original).GetComponent<BotController>() : nullptr;
    if (!bot) {
        Log::Error("GameManager: no bot template with a BotController to make bot " +
                       std::to_string(index + 1),
                   this, "game");
        return nullptr;
    }
    _bots.emplace_back(bot);
    return bot;
}

void GameManager::DestroyBots() {
    for (const Ref<BotController>& bot : _bots) {
        if (BotController* live = bot.Get()) {
            engine().Destroy(live->gameObject());
        }
    }
    // Finding the list empty, the next PlaceBots builds its bots anew from shuffled templates.
    _bots.clear();
}

void GameManager::SetUpRace() {
    RaceInfoProvider* standings = _raceInfoProvider.Get();
    RaceEndHandler* finish = _raceEndHandler.Get();
    Chunk* finishChunk = _finishLine.Get();
    FinishLine* finishLine = finishChunk ? finishChunk->GetComponent<FinishLine>() : nullptr;
    if (!standings || !finish || !finishLine) {
        Log::Error(
            "GameManager: the race needs the standings, the finish handler and a finish "
            "line; nobody will finish",
            this, "game");
        return;
    }
    std::vector<CharacterController*> bots;
    // Skips the player at the front, leaving only the opponents. std::next needs a non-empty list,
    // which CreatePlayers ensures by adding the player before this runs.
    for (auto bot = std::next(_allCharacters->begin()); bot != _allCharacters->end(); ++bot) {
        bots.push_back(bot->Get());
    }
    // The standings are set up first, so the racers and the finish handler receive a provider that
    // already has the field and the finish position.
    standings->Setup(*_allCharacters->front().Get(), bots, finishChunk->transform().position());
    for (const Ref<CharacterController>& character : *_allCharacters) {
        character->SetRaceInfoProvider(standings);
    }
    finish->Setup(*finishLine, _hapticController.Get(), _allCharacters, *standings);
}

void GameManager::StartGameRound() {
    PlayerABTestHandler* handler = _playerABTestHandler.Get();
    if (handler) {
        handler->ResetInput();
    }
    for (const Ref<CharacterController>& character : *_allCharacters) {
        if (CharacterController* live = character.Get()) {
            live->StartRace();
        }
    }
    const PlayerDataBase* progress = playerData();
    const int level = progress ? progress->Level : 0;
    // Only levels 1 and 3 go on to tutorial mode. Level 3 passes true to the player's handler and
    // level 1 passes false, while the bots get the same call on both. Without a record the level
    // is 0 and the method ends here.
    if (level != 1 && level != 3) {
        return;
    }
    if (handler) {
        handler->EnableTutorialMode(level == 3);
    }
    for (const Ref<BotController>& bot : _bots) {
        if (BotController* live = bot.Get()) {
            live->EnableTutorialMode();
        }
    }
}

void GameManager::ResetAndLaunchLevel() {
    if (LevelController* level = _level.Get()) {
        // Done before the level object is destroyed, while its controller can still give the
        // pieces back.
        level->ReturnPiecesToPool();
        engine().Destroy(level->gameObject());
    }
    // CreateLevel fills these in again. Clearing them first means a launch that fails leaves them
    // empty instead of pointing at the old track.
    _level.Reset();
    _finishLine.Reset();
    DestroyBots();
    if (RaceEndHandler* finish = _raceEndHandler.Get()) {
        finish->Resett();
    }
    if (TimeManager* timeManager = _timeManager.Get()) {
        timeManager->StopSlowDown();
    }
    // The new race must not inherit a slowed or stopped clock from a death in the last one.
    EnablePhysics(true);
    if (GameplayHUDController* hud = _gameplayHudController.Get()) {
        hud->ShowRespawnMenu(false);
    }
    if (MainMenuScreenController* menu = _mainMenuScreenController.Get()) {
        menu->ShowLoading();
    }
    LaunchLevel();
}

void GameManager::GoToNextLevel() {
    PlayerDataSystem* progress = _playerDataSystem.Get();
    if (progress) {
        // Progress moves on before the relaunch, because LaunchLevel reads the level from the
        // record. Without player data the reset still runs, and LaunchLevel then logs an error and
        // stops.
        _gameSettings->levelsData.GoToNextLevel(*progress);
    }
    ResetAndLaunchLevel();
}

// Works through the time scale: true sets it to 1 and stops the slow-down, while false starts the
// slow-down and returns at once, with the speed unchanged until its delay has passed.
void GameManager::EnablePhysics(bool enable) {
    if (enable) {
        engine().time().SetTimeScale(1.0f);
        StopCoroutine(kSlowDownSequence);
    } else {
        _slowDown = StartCoroutine(SlowDown(), kSlowDownSequence);
    }
}

bool GameManager::isSlowingDown() const {
    // Also true during the opening delay, when the time scale has not changed yet.
    return engine().scheduler().IsRunning(_slowDown);
}

// After the delay, lowers the time scale frame by frame for kSlowDownLength of real time. It
// counts in unscaled time because scaled time shrinks along with the scale and, once that reached
// 0, would keep the loop from ending.
Coroutine GameManager::SlowDown() {
    co_await WaitForSeconds(kSlowDownDelay);
    float remaining = kSlowDownLength;
    while (remaining > 0.0f) {
        Time& time = engine().time();
        remaining -= time.unscaledDeltaTime();
        // At a rate of 0.5, a frame of 0.02 s takes 0.01 off the scale; the clamp holds it at 0 if
        // it gets there before the time is up.
        time.SetTimeScale(
            std::clamp(time.timeScale() - kSlowDownRate * time.unscaledDeltaTime(), 0.0f, 1.0f));
        co_await WaitForEndOfFrame();
    }
}

void GameManager::OnPlayerDead() {
    if (GameplayHUDController* hud = _gameplayHudController.Get()) {
        hud->ShowRespawnMenu(true);
    }
    EnablePhysics(false);
}

void GameManager::OnRespawnPressed() {
    const PlayerDataBase* progress = playerData();
    RewardedOffer::Run(
        engine(),
        {"tap_revive", "use_revive",
         progress ? FlowEvents::Level(*progress) : FlowEvents::Parameters{}},
        [manager = Ref<GameManager>(this)] {
            // The callback may run well after the press, so the manager is looked up again, and
            // one that is gone ends it without a revive.
            GameManager* live = manager.Get();
            if (!live) {
                return;
            }
            if (GameplayHUDController* hud = live->_gameplayHudController.Get()) {
                hud->ShowRespawnMenu(false);
            }
            GameObject* player = live->_player.Get();
            if (auto* character = player ? player->GetComponent<CharacterController>() : nullptr) {
                character->Revive();
            }
            // Runs even when no player was found to revive, since time would otherwise stay slowed
            // with the menu closed.
            live->EnablePhysics(true);
        });
}

int GameManager::GetPlayerPosition() const {
    const PlayerABTestHandler* handler = _playerABTestHandler.Get();
    return handler ? handler->GetPlayerPosition() : PlayerABTestHandler::kPositionWithoutController;
}

void GameManager::OnRaceStart() {
    // OnRaceEnd measures from this mark, so it has to be set at the start of each race or the
    // duration would run from an earlier one.
    _startRaceTime = engine().time().time();
}

float GameManager::OnRaceEnd() const {
    return static_cast<float>(engine().time().time() - _startRaceTime);
}

}  // namespace brickfall
