#pragma once

#include <filesystem>
#include <memory>

#include "data/player/PlayerDataBase.h"
#include "framework/System.h"

namespace brickfall {

// Owns the player's progress record: loads "player_data.json" from the data folder at
// creation and writes it back whenever it changed, at most once a frame. Writes are atomic
// with a backup; a broken file is kept aside and never costs the player a usable record.
class PlayerDataSystem : public System {
public:
    static constexpr const char* PLAYER_DATA_PATH = "player_data.json";

    brickfall::PlayerDataBase& PlayerDataBase() const { return *_playerDataBase; }
    // The designer-assigned record, whose values stand for keys the file lacks.
    void SetPlayerDataBase(std::shared_ptr<brickfall::PlayerDataBase> record) {
        _playerDataBase = std::move(record);
    }
    std::filesystem::path path() const;

    void Load();
    // Writes the record at once; false when the write failed (the old file is kept).
    bool Save();
    virtual void ResetData();
    void OnLateUpdate() override;

protected:
    void Awake() override { Load(); }

private:
    std::shared_ptr<brickfall::PlayerDataBase> _playerDataBase =
        std::make_shared<brickfall::PlayerDataBase>();
};

}  // namespace brickfall
