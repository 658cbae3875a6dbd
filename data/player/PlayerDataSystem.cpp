/*
 * Moves the progress record between memory and its file. Awake picks the starting record and then
 * loads the file over it; after that, changes mark the record dirty and the late update writes
 * them out. A failed write sets a flag and a retry frame, which the late update also watches, so
 * progress is not dropped while the disk refuses it.
 */
#include "data/player/PlayerDataSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"

namespace brickfall {

std::filesystem::path PlayerDataSystem::path() const {
    return PlatformServices::DataFolderOf(engine()).File(PLAYER_DATA_PATH);
}

void PlayerDataSystem::Awake() {
    if (const brickfall::PlayerDataBase* designed = _designerRecord.Get()) {
        _playerDataBase = std::make_shared<brickfall::PlayerDataBase>(*designed);
        // The copy takes over the dirty flag too; clearing it keeps a mere copy from causing a
        // save.
        _playerDataBase->Clean();
    }
    Load();
}

void PlayerDataSystem::Load() {
    const std::filesystem::path file = path();
    // The usability check goes along with the read, so content that ReadJson would refuse does not
    // count as loaded.
    const std::optional<std::string> content = AtomicFile(file).Read(&PlayerDataBase::IsUsable);
    if (!content) {
        // Replaces whatever record was there, including a designer's copy made in Awake.
        _playerDataBase = std::make_shared<brickfall::PlayerDataBase>();
        Log::Info("Creating new UserData");
        return;
    }
    if (!_playerDataBase) {
        _playerDataBase = std::make_shared<brickfall::PlayerDataBase>();
    }
    _playerDataBase->ReadJson(*content);
    Log::Info("UserData loaded from " + file.string());
}

bool PlayerDataSystem::Save() {
    const std::filesystem::path file = path();
    std::string error;
    if (!AtomicFile(file).Write(_playerDataBase->ToJson(), error)) {
        // The old file is untouched; the change waits in memory for a later try.
        if (!_unsaved) {
            Log::Error(error + "; the progress is kept and saved again every " +
                       std::to_string(kRetryFrames) + " frames until it succeeds");
        }
        _unsaved = true;
        // A write that fails on frame 500 is due again on frame 560.
        _retryFrame = engine().time().frameCount() + kRetryFrames;
        return false;
    }
    _unsaved = false;
    Log::Info("UserData saved to " + file.string());
    return true;
}

void PlayerDataSystem::ResetData() {
    _playerDataBase->ResetData();
    // Resetting does not mark the record dirty, so it must be saved here.
    Save();
}

void PlayerDataSystem::OnLateUpdate() {
    const bool due = !_unsaved || engine().time().frameCount() >= _retryFrame;
    if ((_playerDataBase->IsDirty() || _unsaved) && due) {
        // Clearing the flag before the write loses nothing: if the write fails, Save sets _unsaved
        // and that brings the retry.
        _playerDataBase->Clean();
        Save();
    }
}

}  // namespace brickfall
