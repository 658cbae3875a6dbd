/*
 * Rebuilds an assets folder's index from the JSON files found there, carrying over from the
 * existing index what the files themselves can't supply. Build checks the index path and the
 * folder, reads the old index, then turns each accepted file into an item; Write runs Build and
 * saves what it made. Both answer with a Result: a set index means success, otherwise the error
 * says why, and notes gathered on the way survive either outcome.
 */
#include "tools/ResourcesIndexer.h"

#include <algorithm>
#include <map>
#include <random>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"

namespace brickfall {
namespace {

// Directory order is unspecified, so the sort makes the index repeatable. Paths compare element by
// element: "a/b.json" comes before "a-b.json", since the element "a" is less than "a-b.json".
std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Compares text only, so both paths must be canonical already. Seen from "/g/assets",
// "/g/other/x.json" becomes "../other/x.json" and is refused; two paths with no relative form give
// an empty one, refused too.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// "assets", "./assets/" and "/srv/game/assets" all name the folder "assets", so the index
// reads the same however the folder was typed.
ResourcesIndexer::ResourcesIndexer(std::filesystem::path assetsFolder)
    : _folder(std::filesystem::absolute(assetsFolder).lexically_normal()) {
    // lexically_normal keeps a trailing slash, which leaves an empty filename. ItemFor starts each
    // fullPath with the folder's filename, so the slash has to go.
    if (!_folder.has_filename()) {
        _folder = _folder.parent_path();
    }
}

ResourcesIndexer::Result ResourcesIndexer::Build(std::string_view indexPath) const {
    Result result;
    // ReadExisting and Write dereference FileOf's result without a check; they rely on this test
    // having passed.
    if (!AssetPath::IsValid(indexPath)) {
        result.error = "'" + std::string(indexPath) +
                       "' is outside the assets folder (an asset path is relative, "
                       "'/'-separated, without '..')";
        return result;
    }
    if (!std::filesystem::is_directory(_folder)) {
        result.error = "no assets folder at " + _folder.string();
        return result;
    }
    const std::string index(indexPath);
    std::optional<ResourcesDataBase> previous = ReadExisting(index, result.error);
    // An index that can't be read stops the build: going on would replace its id, exclude paths
    // and guids with fresh ones.
    if (!previous) {
        return result;
    }
    // The asset list starts empty, so entries whose files are gone drop out of the new index.
    ResourcesDataBase built;
    built.id = previous->id;
    built.excludePaths = previous->excludePaths;
    for (const std::filesystem::path& file : JsonFilesUnder(_folder)) {
        const std::optional<std::string> path = AssetPathOf(file, result.notes);
        // The index is itself a JSON file in the folder and must not list itself.
        if (path && *path != index && !IsExcluded(*path, built.excludePaths)) {
            built.assets.push_back(ItemFor(*path, *previous));
        }
    }
    for (const std::string& name : SharedNames(built)) {
        result.notes.push_back("the name '" + name +
                               "' is shared; lookups by name find the first of them");
    }
    result.index = std::move(built);
    return result;
}

ResourcesIndexer::Result ResourcesIndexer::Write(std::string_view indexPath) const {
    Result result = Build(indexPath);
    if (!result.index) {
        return result;
    }
    const std::filesystem::path file = *AssetPath::FileOf(_folder, indexPath);
    const AtomicFile index(file);
    std::string error;
    // On a failed write the built index is dropped, so callers can take a set index as proof that
    // the file was saved.
    if (!index.Write(ToJson(*result.index).dump(2) + "\n", error)) {
        result.error = error;
        result.index.reset();
        return result;
    }
    // The index is regenerated, not edited: a backup of it would only litter the folder.
    std::error_code ignored;
    std::filesystem::remove(index.backupPath(), ignored);
    return result;
}

std::optional<ResourcesDataBase> ResourcesIndexer::ReadExisting(const std::string& indexPath,
                                                                std::string& error) const {
    // With no file yet, a default database lets a first run take the same path as a re-index, with
    // nothing to carry over.
    if (!std::filesystem::exists(*AssetPath::FileOf(_folder, indexPath))) {
        return ResourcesDataBase{};
    }
    // The game's own loader, so the tool and the game agree on what a broken index is.
    CapturingLogSink log;
    Engine engine;
    // The loader needs the type registered first, under the name ToJson writes as "type".
    TypeRegistry::Of(engine).AddAsset<ResourcesDataBase>("ResourcesDataBase");
    const std::shared_ptr<ResourcesDataBase> existing =
        AssetDatabase(engine, _folder).LoadAsset<ResourcesDataBase>(indexPath);
    if (!existing) {
        // The first error logged while loading becomes the message; the general text serves when
        // nothing was logged.
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        error = errors.empty() ? "can't read the index " + indexPath : errors.front();
        return std::nullopt;
    }
    return *existing;
}

std::optional<std::string> ResourcesIndexer::AssetPathOf(const std::filesystem::path& file,
                                                         std::vector<std::string>& notes) const {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    const std::filesystem::path folder = std::filesystem::canonical(_folder, error);
    // The second canonical call may clear the first one's error, but a failed first call leaves an
    // empty path, which IsInside refuses.
    if (error || !IsInside(real, folder)) {
        notes.push_back("left out " + file.string() + ": it lies outside the assets folder");
        return std::nullopt;
    }
    // The asset path comes from the file as found, not from its resolved target, so a link is
    // indexed under its own place.
    std::string path = AssetPath::PathOf(_folder, file);
    if (!AssetPath::IsValid(path)) {
        notes.push_back("left out " + file.string() +
                        ": its name is not an asset path (letters, digits, '_', '-', '.')");
        return std::nullopt;
    }
    return path;
}

// For "props/crate" in a folder named "assets", the name is "crate" and the fullPath
// "assets/props/crate.json". The old guid is looked up by path, so a moved or renamed file counts
// as new, as does an entry with an empty guid.
AssetItem ResourcesIndexer::ItemFor(const std::string& path,
                                    const ResourcesDataBase& previous) const {
    const AssetItem* known = previous.GetAssetItemByResourcePath(path);
    return AssetItem{
        .name = std::filesystem::path(path).filename().string(),
        .filePath = path,
        .fullPath = (_folder.filename() / (path + ".json")).generic_string(),
        .guid = known && !known->guid.empty() ? known->guid : NewGuid(),
    };
}

bool ResourcesIndexer::IsExcluded(std::string_view path,
                                  const std::vector<std::string>& excludePaths) {
    return std::any_of(excludePaths.begin(), excludePaths.end(), [&](const std::string& exclude) {
        // "props" excludes "props" and "props/crate" but not "props2/crate", where '2' follows the
        // prefix. Equality is tested first, so past it the path is longer than the prefix and the
        // index stays in range.
        return path == exclude || (path.starts_with(exclude) && path[exclude.size()] == '/');
    });
}

std::vector<std::string> ResourcesIndexer::SharedNames(const ResourcesDataBase& index) {
    std::map<std::string, int> counts;
    for (const AssetItem& item : index.assets) {
        ++counts[item.name];
    }
    std::vector<std::string> shared;
    for (const auto& [name, count] : counts) {
        if (count > 1) {
            shared.push_back(name);
        }
    }
    return shared;
}

// Two 64-bit draws give 16 hex digits each, 32 in all, lowest four bits first: a draw ending in
// 0x2f starts with "f2". The generator is seeded once and kept for later calls.
std::string ResourcesIndexer::NewGuid() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string guid;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = generator();
        for (int digit = 0; digit < 16; ++digit, bits >>= 4) {
            guid += kDigits[bits & 0xf];
        }
    }
    return guid;
}

// nlohmann::json sorts object keys, so the file shows "assets" first and "type" last, whatever the
// order here.
nlohmann::json ResourcesIndexer::ToJson(const ResourcesDataBase& index) {
    nlohmann::json items = nlohmann::json::array();
    for (const AssetItem& item : index.assets) {
        items.push_back({{"name", item.name},
                         {"filePath", item.filePath},
                         {"fullPath", item.fullPath},
                         {"guid", item.guid}});
    }
    return {{"type", "ResourcesDataBase"},
            {"id", index.id},
            {"excludePaths", index.excludePaths},
            {"assets", std::move(items)}};
}

}  // namespace brickfall
