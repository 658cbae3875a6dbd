/*
 * Decides which level is played and which comes next, using the player's record and the level
 * lists. InitLevels must run first, because lookups by id search AllLevels, not the two source
 * lists. When the record's id has no level, the choice passes to FillLevelBag, and the record's
 * LevelIdx is read again afterwards.
 */
#include "data/settings/GameSettingsBase.h"

#include <algorithm>

#include "data/player/PlayerDataSystem.h"
#include "data/settings/LevelCatalogue.h"
#include "engine/assets/ReadContext.h"

namespace brickfall {

int GameSettingsBase::LevelData::GetHoleAmount() const {
    return static_cast<int>(std::count_if(
        environmentTiles.begin(), environmentTiles.end(),
        [](const auto& tile) { return tile.environmentType == EnvironmentType::HOLE; }));
}

void GameSettingsBase::LevelsData::InitLevels() {
    AllLevels = LevelCatalogue::Init<LevelData>(TutorialLevelsData, Levels);
}

// Tutorial levels alone are not enough, because the bag is filled from Levels only.
void GameSettingsBase::CheckHasLevels(ReadContext& context) {
    if (levelsData.Levels.empty()) {
        FieldScope scope(context, "levelsData.Levels");
        context.Fail("the level list is empty: past the tutorial there is no level to play");
    }
}

GameSettingsBase::LevelData* GameSettingsBase::LevelsData::GetLevel(int id) const {
    return LevelCatalogue::Find(AllLevels, id);
}

bool GameSettingsBase::LevelsData::ExistLevel(int levelID) const {
    return LevelCatalogue::Exists(AllLevels, levelID);
}

GameSettingsBase::LevelData* GameSettingsBase::LevelsData::GetCurrentLevel(
    PlayerDataSystem& playerData) {
    brickfall::PlayerDataBase& record = playerData.PlayerDataBase();
    if (!ExistLevel(record.LevelIdx)) {
        // Works on the live record, so the id read below can differ from the one just tested.
        FillLevelBag(record, playerData.engine());
    }
    return GetLevel(record.LevelIdx);
}

void GameSettingsBase::LevelsData::FillLevelBag(brickfall::PlayerDataBase& playerData,
                                                Engine& engine) const {
    LevelCatalogue::FillBag(Levels, playerData, engine);
}

GameSettingsBase::LevelData* GameSettingsBase::LevelsData::GetNextLevel(
    const PlayerDataSystem& playerData) const {
    const int current = playerData.PlayerDataBase().LevelIdx;
    // Goes by position in the list, not by id + 1, so ids may have gaps.
    const auto found = std::find_if(AllLevels.begin(), AllLevels.end(),
                                    [&](const LevelData* level) { return level->Id == current; });
    // No match counts as index -1, so the first level follows.
    const std::size_t next = found == AllLevels.end() ? 0 : (found - AllLevels.begin()) + 1;
    // After the last level there is no next one, and the result is null.
    return next < AllLevels.size() ? AllLevels[next] : nullptr;
}

void GameSettingsBase::LevelsData::GoToNextLevel(PlayerDataSystem& playerData) const {
    brickfall::PlayerDataBase& record = playerData.PlayerDataBase();
    record.AdvanceLevel();
    // Level counts from 1 and ids from 0. Going from Level 4 to 5 tries id 4; if no such level
    // exists, the bag decides instead.
    if (ExistLevel(record.Level - 1)) {
        record.LevelIdx = record.Level - 1;
    } else {
        FillLevelBag(record, playerData.engine());
    }
    // Level changes don't mark the record dirty, so without this call the late update would not
    // write them.
    playerData.Save();
}

}  // namespace brickfall
