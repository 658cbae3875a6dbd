#include "data/settings/LevelSettingsBase.h"

#include "data/settings/LevelCatalogue.h"
#include "engine/assets/ReadContext.h"

namespace brickfall {

void LevelSettingsBase::LevelsData::InitLevels() {
    allLevels = LevelCatalogue::Init<LevelData>(customLevelsData, generatedLevels);
}

bool LevelSettingsBase::LevelsData::ExistLevel(int levelID) const {
    return LevelCatalogue::Exists(allLevels, levelID);
}

void LevelSettingsBase::CheckHasLevels(ReadContext& context) {
    if (levelsData.customLevelsData.empty() && levelsData.generatedLevels.empty()) {
        FieldScope scope(context, "levelsData");
        context.Fail("the level list is empty: no customLevelsData nor generatedLevels");
    }
}

LevelSettingsBase::LevelData* LevelSettingsBase::LevelsData::GetLevel(int id) const {
    return LevelCatalogue::Find(allLevels, id);
}

void LevelSettingsBase::LevelsData::FillLevelBag(PlayerDataBase& playerData, Engine& engine) const {
    LevelCatalogue::FillBag(generatedLevels, playerData, engine);
}

LevelSettingsBase::LevelData* LevelSettingsBase::LevelsData::GetCurrentLevel(
    glm::ivec2 zoningLimits, const PlayerDataBase& playerData) const {
    int id = playerData.LevelIdx;
    if (!ExistLevel(id)) {
        const int cycle = zoningLimits.y - zoningLimits.x;
        if (cycle <= 0 && id > zoningLimits.y) {
            Log::Error("Level id " + std::to_string(id) +
                       " lies past the level list and the zoning limits (" +
                       std::to_string(zoningLimits.x) + ", " + std::to_string(zoningLimits.y) +
                       ") can't cycle it back");
            return nullptr;
        }
        while (id > zoningLimits.y) {
            id -= cycle;
        }
    }
    return GetLevel(id);
}

}  // namespace brickfall
