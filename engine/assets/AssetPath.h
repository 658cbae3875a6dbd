#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace brickfall {

// Asset paths as designer data writes them: relative to the assets folder, "/"-separated,
// without the ".json" extension ("templates/pickups/star"). Only plain names are accepted,
// so data can never reach outside the assets folder.
class AssetPath {
public:
    static bool IsValid(std::string_view path);
    // The file of a valid path under `root`; none for an invalid one.
    static std::optional<std::filesystem::path> FileOf(const std::filesystem::path& root,
                                                       std::string_view path);
    // The path of a file under `root` ("settings/game" for root/settings/game.json).
    static std::string PathOf(const std::filesystem::path& root, const std::filesystem::path& file);
};

}  // namespace brickfall
