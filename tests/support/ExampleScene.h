#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace brickfall::testing {

// Loads one of the shipped example scenes ("examples/messenger") the way the game loads a
// scene: it is built at the start of the next frame and its objects wake together. The
// types it names must be registered first.
inline void LoadExampleScene(Engine& engine, const std::filesystem::path& assets,
                             const std::string& path) {
    AssetDatabase& database = AssetDatabase::Install(engine, assets);
    engine.scenes().RegisterScene(
        "Example", [&database, path](Scene& scene) { database.BuildScene(path, scene); });
    engine.scenes().LoadScene("Example");
}

}  // namespace brickfall::testing
