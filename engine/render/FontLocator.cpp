/*
 * Searches a fixed sequence of folders, each with its subfolders, for a file of exactly the given
 * name, and returns the first match or nothing. The user's own folders come first, so a copy there
 * wins over the system's.
 */
#include "engine/render/FontLocator.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace brickfall {
namespace {

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An unset or empty variable falls back to the two usual system folders; each entry gets
    // "fonts" appended, so "/usr/share" becomes "/usr/share/fonts".
    std::istringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string folder; std::getline(list, folder, ':');) {
        if (!folder.empty()) {
            folders.emplace_back(std::filesystem::path(folder) / "fonts");
        }
    }
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder,
                                            std::string_view fileName) {
    // With an error code the iterator reports a missing folder instead of throwing; the loop then
    // ends and the caller moves on to the next folder.
    std::error_code error;
    std::filesystem::recursive_directory_iterator entries(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (; !error && entries != std::filesystem::recursive_directory_iterator();
         entries.increment(error)) {
        if (entries->path().filename() == fileName) {
            return entries->path();
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::Find(std::string_view fileName) {
    for (const std::filesystem::path& folder : FontFolders()) {
        if (auto found = FindIn(folder, fileName)) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace brickfall
