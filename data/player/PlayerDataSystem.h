#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "data/player/PlayerDataBase.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "framework/System.h"

namespace brickfall {

// Owns the player's progress record: loads "player_data.json" from the data folder at
// creation and writes it back whenever it changed, at most once a frame. Writes are atomic
// with a backup; a broken file is kept aside and never costs the player a usable record.
//
// A designer may assign a record asset ("_playerDataBase"). When a progress file exists, the
// system starts from a copy of that record and the file overwrites the keys it holds, so
// the record's values stand for the keys the file lacks; the whole copy is what gets saved.
// Without a file the run starts from a blank record instead. The asset itself is never
// changed: it is shared designer data, and the next boot must find the designer's values.
class PlayerDataSystem : public System {
public:
    static constexpr const char* PLAYER_DATA_PATH = "player_data.json";
    // After a failed save the record is written again this many frames later, not every frame.
    static constexpr std::int64_t kRetryFrames = 60;

    brickfall::PlayerDataBase& PlayerDataBase() const { return *_playerDataBase; }
    // A record made in code, used as it is (not copied); its values stand for keys the
    // file lacks. Give it before creation ends.
    void SetPlayerDataBase(std::shared_ptr<brickfall::PlayerDataBase> record) {
        _playerDataBase = std::move(record);
    }
    std::filesystem::path path() const;

    void Load();
    // Writes the record at once; false when the write failed (the old file is kept, the
    // record is saved again on a later frame, and only the first failure is logged).
    bool Save();
    bool HasUnsavedChanges() const { return _unsaved || _playerDataBase->IsDirty(); }
    virtual void ResetData();
    void OnLateUpdate() override;

    static void Describe(TypeBuilder<PlayerDataSystem>& type) {
        type.Field("_playerDataBase", &PlayerDataSystem::_designerRecord);
    }

protected:
    void Awake() override;

private:
    AssetRef<brickfall::PlayerDataBase> _designerRecord;
    std::shared_ptr<brickfall::PlayerDataBase> _playerDataBase =
        std::make_shared<brickfall::PlayerDataBase>();
    bool _unsaved = false;
    std::int64_t _retryFrame = 0;
};

}  // namespace brickfall
