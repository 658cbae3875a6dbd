/*
 * Builds the track of a single level in an engine with no running game, either to print it or to
 * show it to a camera. Both routes meet in Lay, which installs the systems the track needs, loads
 * the settings assets and hands them to LevelLayout::Build. Dump opens the assets itself, while
 * Stage expects an engine that already has an asset database. Errors go to the caller's stream,
 * and failure comes back as null, false or status 1.
 */
#include "app/LevelPreview.h"

#include <memory>
#include <ostream>
#include <string>

#include "app/GameAssets.h"
#include "characters/CharacterController.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelLayout.h"
#include "game/level/TrackReport.h"

namespace brickfall {
namespace {

// Above the start grid, past the start arch, looking down the track.
constexpr glm::vec3 kCameraOffset{0.0f, 11.0f, 4.0f};
// Added to the track start, like the camera offset. The eye sits at (0, 11, 4) and looks at (0, 0,
// 40), so it looks 36 units ahead and 11 down, about 17 degrees below the horizon.
constexpr glm::vec3 kLookOffset{0.0f, 0.0f, 40.0f};

// Reads the settings of OtherSettingsSystem, so InstallSystems has to succeed first.
glm::vec3 TrackStart(Engine& engine) {
    return SettingsOf<OtherSettingsSystem>(engine)->initialEnvironmentTilePosition;
}

void AddViewpoint(Engine& engine, const glm::vec3& start) {
    GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.transform().SetPosition(start + kCameraOffset);
    eye.transform().LookAt(start + kLookOffset);
    GameObject& sun = engine.CreateGameObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
}

// The shipped tuning with the optimisation mode off: a preview shows the whole track, with
// nothing waiting for a racer to come near.
std::shared_ptr<OtherSettingsBase> WideAwake(AssetDatabase& database, const std::string& path) {
    const auto shipped = database.LoadAsset<OtherSettingsBase>(path);
    // Works on a copy, so switching the mode off leaves the object the database handed out as it
    // was. Without the asset, default-constructed settings stand in.
    auto settings = std::make_shared<OtherSettingsBase>(shipped ? *shipped : OtherSettingsBase{});
    settings->SetOptimizationMode(false);
    return settings;
}

// The systems the track fetches at creation, as the bootstrap scene lists them.
AssetDatabase* InstallSystems(Engine& engine, int levelId, std::ostream& err) {
    // Looked up before anything is added, so an engine without assets is left unchanged when this
    // fails.
    AssetDatabase* database = AssetDatabase::Of(engine);
    if (!database) {
        err << "brickfall: no assets to lay level " << levelId << " from\n";
        return nullptr;
    }
    ServiceLocator::Instance(engine);
    // Each system is added only when it is missing, because Stage runs this function and then runs
    // it again through Lay. An engine that already has an OtherSettingsSystem keeps its own
    // settings, optimisation mode included.
    if (!ServiceLocator::GetSystem<PoolSystem>(engine)) {
        ServiceLocator::AddSystem<PoolSystem>(engine);
    }
    if (!ServiceLocator::GetSystem<OtherSettingsSystem>(engine)) {
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>(LevelPreview::kOtherSettings,
                                        WideAwake(*database, LevelPreview::kOtherSettings));
    }
    return database;
}

}  // namespace

LevelController* LevelPreview::Lay(Engine& engine, int levelId, std::ostream& err) {
    AssetDatabase* database = InstallSystems(engine, levelId, err);
    if (!database) {
        return nullptr;
    }
    // Build receives raw pointers, so these three locals must stay in scope until it returns.
    const auto levels = database->LoadAsset<LevelSettingsBase>(kLevelSettings);
    const auto zoning = database->LoadAsset<ZoningSettingsBase>(kZoningSettings);
    const auto bots = database->LoadAsset<BotSpawningSettingsBase>(kBotSpawningSettings);
    std::string error;
    LevelController* level =
        LevelLayout::Build(engine, {levels.get(), zoning.get(), bots.get()}, levelId, error);
    if (!level) {
        err << "brickfall: can't lay out level " << levelId << ": " << error << "\n";
    }
    return level;
}

int LevelPreview::Dump(Engine& engine, const std::filesystem::path& assets, int levelId,
                       std::ostream& out, std::ostream& err) {
    // Has to come before Lay, which looks the database up in the engine.
    GameAssets::Open(engine, assets);
    const LevelController* level = Lay(engine, levelId, err);
    if (!level) {
        return 1;
    }
    out << "level " << levelId << ", " << level->linesCount() << " bot lines\n";
    const float laneWidth = SettingsOf<OtherSettingsSystem>(engine)->distanceBetweenPlayers;
    TrackReport::WriteLines(*level, laneWidth, out);
    const auto bots =
        AssetDatabase::Of(engine)->LoadAsset<BotSpawningSettingsBase>(kBotSpawningSettings);
    // Level ids count from 0 and this lookup takes numbers from 1, so id 0 asks for level 1. With
    // no settings or no matching entry the start grid is left out, and the dump still succeeds.
    if (const auto* band =
            bots ? bots->botSpawningData.GetBotSpawningInfoFromLevelNum(levelId + 1) : nullptr) {
        TrackReport::WriteStartGrid(*band, laneWidth,
                                    glm::vec3(0.0f, GameManager::kSpawnHeight, 0.0f), out);
    }
    TrackReport::WriteLevel(*level, out);
    return 0;
}

bool LevelPreview::Stage(Engine& engine, int levelId, std::ostream& err) {
    // Called here although Lay calls it too, because TrackStart needs the settings before the
    // level is laid.
    if (!InstallSystems(engine, levelId, err)) {
        return false;
    }
    const glm::vec3 start = TrackStart(engine);
    AddViewpoint(engine, start);
    LevelController* level = Lay(engine, levelId, err);
    if (!level) {
        return false;
    }
    GameObject& player = engine.CreateGameObject("Player");
    player.transform().SetPosition(start);
    level->SetOwners({player.AddComponent<CharacterController>()});
    return true;
}

}  // namespace brickfall
