#pragma once

#include <filesystem>
#include <optional>

namespace brickfall {

class DataFolder;
class Engine;
class PreferenceStore;

// The engine's persistent-data services: the data folder and the key-value preference
// store kept in it, one of each per engine.
class PlatformServices {
public:
    static constexpr const char* kPreferencesFile = "preferences.json";

    // Uses `dataDir`, or the user's default data folder when none is given.
    static void Install(Engine& engine, const std::optional<std::filesystem::path>& dataDir);
    // Both install the defaults on first use when Install was not called.
    static DataFolder& DataFolderOf(Engine& engine);
    static PreferenceStore& PreferencesOf(Engine& engine);
};

}  // namespace brickfall
