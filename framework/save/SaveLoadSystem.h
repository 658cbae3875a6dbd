#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/System.h"
#include "framework/save/SceneData.h"

namespace brickfall {

class AtomicFile;
class Entity;

// Saves the state of every entity of the loaded scenes to "SaveData.json" in the data
// folder and restores it. Each savable component of an entity's object gives one record.
// Writes are atomic with a backup (a crash mid-write leaves the last save whole). A damaged
// file is kept aside and the backup read instead; nothing that can still be read is ever
// deleted on the way: neither the save nor the preference store.
class SaveLoadSystem : public System {
public:
    static constexpr const char* SAVE_FILE = "/SaveData.json";
    static constexpr const char* CORRUPTED_WARNING =
        "ERROR: Save file is corrupted. All progression has beenn deleted and game is reseted ";

    // False when the write failed; the previous save is then untouched.
    bool Save();
    // Restores every entity the file has a record for. Records for entities or components
    // the scene lacks are logged and skipped; the rest is restored.
    void Load();
    // Whether the save file reads whole. One that does not is kept aside (its backup is
    // what Load reads from then on) and logged; true when there is nothing saved.
    bool CheckIntegrity();
    // Whether there is a save, or a backup of one, to load.
    bool ExistSaveFile() const;
    // The saved text (of the file, else of its backup), or "{}" when there is none.
    std::string ReadSaveDataFromFile() const;
    // Deletes the save with its backup and every preference: a reset the player asked for.
    void WipeAll();
    std::string GetSaveFilePath() const;
    std::map<std::string, Ref<Entity>> GetAllEntitiesInScene() const;

private:
    struct StoredState {
        std::optional<SceneData> data;
        // The file, or its backup, was damaged and has been moved aside.
        bool damaged = false;
        std::vector<std::string> problems;
    };

    AtomicFile SaveFile() const;
    SceneData CollectState() const;
    StoredState ReadStoredState() const;
    static void ReportDamage(const StoredState& state);
    static void Restore(const SceneData& state, const std::map<std::string, Ref<Entity>>& entities);
};

}  // namespace brickfall
