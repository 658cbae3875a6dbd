#pragma once

#include <filesystem>
#include <optional>

namespace brickfall {

class AssetDatabase;
class Engine;

// The game's designer data: registers every layer's types, opens the assets folder, names
// the object layers and sets which of them collide, and makes the scene files loadable by
// name. Nothing is built in code.
class GameAssets {
public:
    static constexpr const char* kBootstrapScene = "Bootstrap";
    static constexpr const char* kLayerSettings = "settings/layers";

    static void Install(Engine& engine, const std::filesystem::path& folder);
    // Everything but the scenes: the types, the folder and the layers, which must be named
    // before any template names one.
    static AssetDatabase& Open(Engine& engine, const std::filesystem::path& folder);
    static void RegisterTypes(Engine& engine);
    // The project's assets folder: an installed copy next to the executable
    // (../share/brickfall/assets), else the source tree's; none when neither exists.
    static std::optional<std::filesystem::path> DefaultFolder();
};

}  // namespace brickfall
