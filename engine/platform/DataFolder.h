#pragma once

#include <filesystem>
#include <string_view>

namespace brickfall {

// The folder that keeps the player's progress. It is created when missing; if that fails
// the game goes on and each save into it fails with its own error.
class DataFolder {
public:
    // $XDG_DATA_HOME/brickfall, else $HOME/.local/share/brickfall.
    DataFolder();
    explicit DataFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view fileName) const { return _path / fileName; }

private:
    std::filesystem::path _path;
};

}  // namespace brickfall
