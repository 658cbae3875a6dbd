/*
 * Picks the folder for saved data from the environment, with the working directory as the last
 * resort, and creates it along with missing parents. The default constructor delegates to the one
 * that takes a path, so both create the folder alike.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGameFolderName = "brickfall";

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, which a string_view can't be built from.
    return value ? std::string_view(value) : std::string_view();
}

fs::path DefaultPath() {
    // Relative values are invalid by the XDG rules and must be ignored.
    const fs::path dataHome(Environment("XDG_DATA_HOME"));
    // An unset variable gives an empty path, which is not absolute and so falls through too.
    if (dataHome.is_absolute()) {
        return dataHome / kGameFolderName;
    }
    const fs::path home(Environment("HOME"));
    if (!home.empty()) {
        return home / ".local" / "share" / kGameFolderName;
    }
    std::error_code ignored;
    const fs::path fallback = fs::current_path(ignored) / kGameFolderName;
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in \"" + fallback.string() +
                 "\"");
    return fallback;
}

}  // namespace

DataFolder::DataFolder() : DataFolder(DefaultPath()) {}

DataFolder::DataFolder(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code error;
    fs::create_directories(_path, error);
    if (error) {
        Log::Error("Could not create the data folder \"" + _path.string() +
                   "\": " + error.message());
    }
}

}  // namespace brickfall
