/*
 * Makes the designer data usable by an engine, in a fixed order: component and asset types first,
 * then the assets folder, then the layers, then the scenes. Install runs the whole chain, while
 * Open stops before the scenes for callers that need only the data. DefaultFolder just looks for a
 * folder and touches no engine.
 */
#include "app/GameAssets.h"

#include <system_error>

#include "characters/CharacterTypes.h"
#include "characters/PlayerTypes.h"
#include "data/DataTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/level/LevelTypes.h"
#include "game/race/RaceTypes.h"
#include "presentation/PresentationTypes.h"
#include "presentation/feedback/FeedbackTypes.h"
#include "world/WorldTypes.h"

namespace brickfall {

void GameAssets::RegisterTypes(Engine& engine) {
    TypeRegistry& registry = TypeRegistry::Of(engine);
    AnimTypes::Register(registry);
    AudioTypes::Register(registry);
    PhysicsTypes::Register(registry);
    RenderTypes::Register(registry);
    UiTypes::Register(registry);
    FrameworkTypes::Register(registry);
    DataTypes::Register(registry);
    WorldTypes::Register(registry);
    CharacterTypes::Register(registry);
    PlayerTypes::Register(registry);
    RaceTypes::Register(registry);
    FeedbackTypes::Register(registry);
    LevelTypes::Register(registry);
    PresentationTypes::Register(registry);
    FlowTypes::Register(registry);
}

AssetDatabase& GameAssets::Open(Engine& engine, const std::filesystem::path& folder) {
    // The types go in before the first asset is loaded, since the layer settings below are
    // themselves loaded by type.
    RegisterTypes(engine);
    AssetDatabase& database = AssetDatabase::Install(engine, folder);
    // Without the file only "Default" is named and every layer collides; the loader says why.
    if (const auto layers = database.LoadAsset<LayerSettings>(kLayerSettings)) {
        // The layers' names go to the engine and their collisions to its physics world, so both
        // are changed here.
        layers->ApplyTo(engine.layers(), PhysicsWorld::Of(engine));
    }
    return database;
}

void GameAssets::Install(Engine& engine, const std::filesystem::path& folder) {
    Open(engine, folder).RegisterScenes(engine.scenes());
}

std::optional<std::filesystem::path> GameAssets::DefaultFolder() {
    std::error_code error;
    // This link names the running program on Linux. The error code keeps a failed read from
    // throwing, and the search falls through to the source tree.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Two steps up from the program: /opt/game/bin/play gives
        // /opt/game/share/brickfall/assets.
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "brickfall" / "assets";
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    // The path is fixed when the program is built, so it is checked like the other one.
    const std::filesystem::path source = BRICKFALL_SOURCE_ASSETS;
    if (std::filesystem::is_directory(source, error)) {
        return source;
    }
    return std::nullopt;
}

}  // namespace brickfall
