#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/resources/ResourcesDataBase.h"

namespace brickfall {

// Builds and writes the resources database of one assets folder: every JSON file in it,
// except the index itself and the designer's exclude paths, sorted by path. Re-indexing
// keeps the index's id, its exclude paths and the guid of every file already in it, so
// references by guid survive; new files get a new random guid. Files outside the folder
// (reached through links) and files whose names are not asset paths are left out.
class ResourcesIndexer {
public:
    static constexpr const char* kDefaultIndex = "resources";

    struct Result {
        std::optional<ResourcesDataBase> index;
        // What was left out or is worth a look (shared names), one line each.
        std::vector<std::string> notes;
        // Why there is no index: the one problem, naming the file.
        std::string error;
    };

    explicit ResourcesIndexer(std::filesystem::path assetsFolder);

    // `indexPath` is the index's asset path ("resources"); it must lie inside the folder.
    Result Build(std::string_view indexPath) const;
    // Builds and writes the index; the error is empty on success.
    Result Write(std::string_view indexPath) const;

    static nlohmann::json ToJson(const ResourcesDataBase& index);

private:
    // The index as it is now: an empty one when there is no file yet, none when it is broken.
    std::optional<ResourcesDataBase> ReadExisting(const std::string& indexPath,
                                                  std::string& error) const;
    // None (with a note) for a file that can't be indexed.
    std::optional<std::string> AssetPathOf(const std::filesystem::path& file,
                                           std::vector<std::string>& notes) const;
    AssetItem ItemFor(const std::string& path, const ResourcesDataBase& previous) const;
    static bool IsExcluded(std::string_view path, const std::vector<std::string>& excludePaths);
    static std::vector<std::string> SharedNames(const ResourcesDataBase& index);
    static std::string NewGuid();

    std::filesystem::path _folder;
};

}  // namespace brickfall
