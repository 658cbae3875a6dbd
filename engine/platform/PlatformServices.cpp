/*
 * Puts the data folder and the preference store into the engine's service bag, where later calls
 * find them.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace brickfall {

void PlatformServices::Install(Engine& engine,
                               const std::optional<std::filesystem::path>& dataDir) {
    ServiceBag& services = engine.services();
    // The folder comes first: its constructor creates the directory, and the store reads its file
    // from there as it is built.
    DataFolder& folder =
        dataDir ? services.Emplace<DataFolder>(*dataDir) : services.Emplace<DataFolder>();
    services.Emplace<PreferenceStore>(folder.File(kPreferencesFile));
}

DataFolder& PlatformServices::DataFolderOf(Engine& engine) {
    return engine.services().Get<DataFolder>();
}

PreferenceStore& PlatformServices::PreferencesOf(Engine& engine) {
    ServiceBag& services = engine.services();
    if (PreferenceStore* store = services.Find<PreferenceStore>()) {
        return *store;
    }
    // Uses the same file name as Install, so both ways reach the same preferences.
    return services.Emplace<PreferenceStore>(DataFolderOf(engine).File(kPreferencesFile));
}

}  // namespace brickfall
