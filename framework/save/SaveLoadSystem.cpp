/*
 * Saves the state of the scene's entities to one file with a backup, and restores it into entities
 * that already exist. Save collects a record from each savable component and writes them as JSON.
 * Load and CheckIntegrity both go through ReadStoredState, which reports usable data and damage
 * separately, because a damaged file may still leave a backup to restore. Objects are matched by
 * entity identifier and components by type name.
 */
#include "framework/save/SaveLoadSystem.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/Entity.h"
#include "framework/save/ISaveLoad.h"
#include "framework/save/SavedComponents.h"
#include "framework/save/SceneDataJson.h"
#include "framework/save/SceneEntities.h"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

// Stands in for a file name in parse errors: the read callback receives only text, not which of
// the two copies it came from.
constexpr const char* kStateLabel = "saved state";

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : "; ") + part;
    }
    return joined;
}

// A folder that can't be looked into holds nothing to load.
bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

// remove also returns false for a file that isn't there, but without an error, so only real
// failures are logged.
void Delete(const fs::path& file) {
    std::error_code error;
    if (!fs::remove(file, error) && error) {
        Log::Error("Could not delete \"" + file.string() + "\": " + error.message());
    }
}

}  // namespace

std::string SaveLoadSystem::GetSaveFilePath() const {
    // SAVE_FILE is appended as text, so no separator is inserted between the folder and it.
    return PlatformServices::DataFolderOf(engine()).Path().string() + SAVE_FILE;
}

AtomicFile SaveLoadSystem::SaveFile() const {
    return AtomicFile(GetSaveFilePath());
}

std::map<std::string, Ref<Entity>> SaveLoadSystem::GetAllEntitiesInScene() const {
    return SceneEntities::ById(engine());
}

bool SaveLoadSystem::Save() {
    Log::Info("Saving state to " + GetSaveFilePath());
    // The whole text is built before AtomicFile::Write is called, so an exception while collecting
    // or encoding the state stops the save before anything is written.
    return SaveFile().Write(SceneDataJson::Write(CollectState(), ComponentDataTypes::Of(engine())));
}

SceneData SaveLoadSystem::CollectState() const {
    SceneData state;
    for (Entity* entity : SceneEntities::Find(engine())) {
        ObjectData object;
        object.id = entity->Id();
        for (ISaveLoad* savable : entity->gameObject().GetComponents<ISaveLoad>()) {
            // A component returning none has nothing to save and leaves no trace in the state.
            if (std::unique_ptr<ComponentData> record = savable->GetSaveData()) {
                // The name is the key Restore uses to find the component again, so it comes from
                // the component's type and not from the record.
                record->name =
                    SavedComponents::TypeNameOf(dynamic_cast<const Component&>(*savable));
                object.components.push_back(std::move(record));
            }
        }
        // Entities without any record are left out, so a later load doesn't look for them.
        if (!object.components.empty()) {
            state.objects.push_back(std::move(object));
        }
    }
    return state;
}

void SaveLoadSystem::Load() {
    Log::Info("Loading state from " + GetSaveFilePath());
    // Gathered once, before any record is applied. The handles let Restore notice entities that
    // disappear while it runs.
    const std::map<std::string, Ref<Entity>> entities = GetAllEntitiesInScene();
    if (!ExistSaveFile()) {
        return;
    }
    const StoredState state = ReadStoredState();
    if (state.damaged) {
        ReportDamage(state);
    }
    // Checked apart from the damage: with a damaged main file and a good backup, the warning is
    // logged and the backup's data is still restored.
    if (state.data) {
        Restore(*state.data, entities);
    }
}

void SaveLoadSystem::Restore(const SceneData& state,
                             const std::map<std::string, Ref<Entity>>& entities) {
    for (const ObjectData& object : state.objects) {
        const auto found = entities.find(object.id);
        // Covers an identifier the scene doesn't have as well as an entity that is gone by now.
        if (found == entities.end() || !found->second) {
            Log::Error("Load state: Entity " + object.id + " not found. Ignored");
            continue;
        }
        for (const std::unique_ptr<ComponentData>& record : object.components) {
            // A record may change the scene (deactivate an object); the handle tells.
            Entity* entity = found->second.Get();
            // Looked up afresh for each record, since the previous one may have removed the entity
            // or the component. Nothing is added here: a record without a matching component is
            // logged and skipped.
            ISaveLoad* target =
                entity ? SavedComponents::Find(entity->gameObject(), record->name) : nullptr;
            if (!target) {
                Log::Error("Load state: Entity " + object.id + " has no savable " + record->name +
                           ". Ignored");
                continue;
            }
            target->SetSaveData(*record);
        }
    }
}

// Having no save counts as intact. The check is not a pure query: reading moves unusable files
// aside, so a second call no longer sees the damage the first one reported.
bool SaveLoadSystem::CheckIntegrity() {
    if (!ExistSaveFile()) {
        return true;
    }
    const StoredState state = ReadStoredState();
    Log::Info("Integrity of state in " + GetSaveFilePath() + ": " +
              (state.damaged ? "WRONG" : "OK"));
    if (state.damaged) {
        ReportDamage(state);
    }
    return !state.damaged;
}

SaveLoadSystem::StoredState SaveLoadSystem::ReadStoredState() const {
    const AtomicFile file = SaveFile();
    // Noted before reading, because damage is recognised by a copy that was there before the read
    // and is gone after it. With both present and only the main file unusable, damaged becomes
    // true while data holds the backup's content.
    const bool hadFile = Exists(file.path());
    const bool hadBackup = Exists(file.backupPath());
    const ComponentDataTypes& kinds = ComponentDataTypes::Of(engine());
    StoredState state;
    // The callback's result tells AtomicFile whether the text is usable. The returned text is
    // dropped because the parsed data and the errors are already in state.
    static_cast<void>(file.Read([&](std::string_view text) {
        SceneDataJson::Result read = SceneDataJson::Read(text, kinds, kStateLabel);
        if (!read.data) {
            state.problems.push_back(std::move(read.error));
            return false;
        }
        state.data = std::move(read.data);
        return true;
    }));
    // The file moves aside when it is unreadable as well as when its content is unusable.
    state.damaged =
        (hadFile && !fs::exists(file.path())) || (hadBackup && !fs::exists(file.backupPath()));
    return state;
}

void SaveLoadSystem::ReportDamage(const StoredState& state) {
    // No recorded problem means the parser never refused a text, so the damage lies in reading the
    // file itself.
    const std::string problems =
        state.problems.empty() ? std::string("it could not be read") : Joined(state.problems);
    Log::Warning(std::string(CORRUPTED_WARNING) + problems +
                 (state.data ? " (nothing was deleted: the damaged file is kept aside and the "
                               "backup is restored)"
                             : " (nothing was deleted: the damaged files are kept aside, no "
                               "copy could be restored)"));
}

// A backup alone is enough, so state can still be loaded when the main file is missing.
bool SaveLoadSystem::ExistSaveFile() const {
    const AtomicFile file = SaveFile();
    return Exists(file.path()) || Exists(file.backupPath());
}

std::string SaveLoadSystem::ReadSaveDataFromFile() const {
    // Accepts whatever text is read without parsing it, and gives an empty JSON object when there
    // is none.
    return SaveFile().Read([](std::string_view) { return true; }).value_or("{}");
}

// Removes the save, its backup and the preferences. Damaged files kept aside lie under other paths
// and stay, and objects in the running scene aren't touched.
void SaveLoadSystem::WipeAll() {
    const AtomicFile file = SaveFile();
    Delete(file.path());
    Delete(file.backupPath());
    PreferenceStore& preferences = PlatformServices::PreferencesOf(engine());
    preferences.DeleteAll();
    static_cast<void>(preferences.Save());  // the store logs why when it fails
    Log::Info("Reseting game!!!");
}

}  // namespace brickfall
