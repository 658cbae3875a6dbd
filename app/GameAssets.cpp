#include "app/GameAssets.h"

#include <system_error>

#include "data/DataTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/FrameworkTypes.h"

namespace brickfall {

void GameAssets::RegisterTypes(Engine& engine) {
    TypeRegistry& registry = TypeRegistry::Of(engine);
    AnimTypes::Register(registry);
    PhysicsTypes::Register(registry);
    FrameworkTypes::Register(registry);
    DataTypes::Register(registry);
}

void GameAssets::Install(Engine& engine, const std::filesystem::path& folder) {
    RegisterTypes(engine);
    AssetDatabase::Install(engine, folder).RegisterScenes(engine.scenes());
}

std::optional<std::filesystem::path> GameAssets::DefaultFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "brickfall" / "assets";
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    const std::filesystem::path source = BRICKFALL_SOURCE_ASSETS;
    if (std::filesystem::is_directory(source, error)) {
        return source;
    }
    return std::nullopt;
}

}  // namespace brickfall
