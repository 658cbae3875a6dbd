#pragma once

#include <filesystem>
#include <optional>

namespace brickfall {

class Engine;

// The game's designer data: registers every layer's types, opens the assets folder and
// makes its scene files loadable by name. Nothing is built in code.
class GameAssets {
public:
    static constexpr const char* kBootstrapScene = "Bootstrap";

    static void Install(Engine& engine, const std::filesystem::path& folder);
    static void RegisterTypes(Engine& engine);
    // The project's assets folder: an installed copy next to the executable
    // (../share/brickfall/assets), else the source tree's; none when neither exists.
    static std::optional<std::filesystem::path> DefaultFolder();
};

}  // namespace brickfall
