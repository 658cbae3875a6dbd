/*
 * Turns a level id, even one past the end of the level list, into a level, and mends saved
 * progress that names none. InitLevels numbers the hand-built and generated levels by position and
 * has to run before the other LevelsData methods, which rely on its pointers or ids.
 * GetCurrentLevel and RepairRecord both go through Resolve, so a record is judged playable by the
 * same rule that later picks its level. New bags are drawn from the generated levels alone.
 */
#include "data/settings/LevelSettingsBase.h"

#include <climits>
#include <cstdint>

#include "data/player/PlayerDataBase.h"
#include "data/settings/LevelCatalogue.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Log.h"

namespace brickfall {

// Overwrites the ids read from data: two custom and three generated levels get 0 to 1 and 2 to 4.
// Run it again after either list changes size, or the pointers may dangle.
void LevelSettingsBase::LevelsData::InitLevels() {
    allLevels = LevelCatalogue::Init<LevelData>(customLevelsData, generatedLevels);
}

bool LevelSettingsBase::LevelsData::ExistLevel(int levelID) const {
    return LevelCatalogue::Exists(allLevels, levelID);
}

// One filled list is enough to pass. It looks at the source lists because allLevels is not among
// the described fields.
void LevelSettingsBase::CheckHasLevels(ReadContext& context) {
    if (levelsData.customLevelsData.empty() && levelsData.generatedLevels.empty()) {
        FieldScope scope(context, "levelsData");
        context.Fail("the level list is empty: no customLevelsData nor generatedLevels");
    }
}

LevelSettingsBase::LevelData* LevelSettingsBase::LevelsData::GetLevel(int id) const {
    return LevelCatalogue::Find(allLevels, id);
}

// With custom levels only, an empty bag stays empty: an error is logged and LevelIdx keeps its
// value.
void LevelSettingsBase::LevelsData::FillLevelBag(PlayerDataBase& playerData, Engine& engine) const {
    LevelCatalogue::FillBag(generatedLevels, playerData, engine);
}

LevelSettingsBase::LevelData* LevelSettingsBase::LevelsData::Resolve(
    int id, glm::ivec2 zoningLimits) const {
    if (ExistLevel(id)) {
        return GetLevel(id);
    }
    // Widened to 64 bits before subtracting, so extreme limits can't overflow an int.
    const std::int64_t cycle = std::int64_t{zoningLimits.y} - zoningLimits.x;
    // A missing id at or below the last bound has no whole cycle to go back by, and a cycle of
    // zero would divide by zero below.
    if (id < 0 || cycle <= 0 || id <= zoningLimits.y) {
        return nullptr;
    }
    // Back by whole cycles until at or below the last zone's bound.
    const std::int64_t cycles = (std::int64_t{id} - zoningLimits.y + cycle - 1) / cycle;
    // The result lies above x and at or below y. With limits (10, 30) the cycle is 20: id 75 gives
    // (45 + 19) / 20 = 3 cycles and lands on 15, while id 70 gives 2 and lands on 30 itself. It is
    // still null when the list is too short to have that id.
    return GetLevel(static_cast<int>(id - cycles * cycle));
}

LevelSettingsBase::LevelData* LevelSettingsBase::LevelsData::GetCurrentLevel(
    glm::ivec2 zoningLimits, const PlayerDataBase& playerData) const {
    LevelData* level = Resolve(playerData.LevelIdx, zoningLimits);
    if (!level) {
        Log::Error("Level id " + std::to_string(playerData.LevelIdx) +
                   " is not in the level list and the zoning limits (" +
                   std::to_string(zoningLimits.x) + ", " + std::to_string(zoningLimits.y) +
                   ") can't cycle it back");
    }
    return level;
}

bool LevelSettingsBase::LevelsData::RepairRecord(glm::ivec2 zoningLimits,
                                                 PlayerDataBase& record) const {
    // Without levels nothing is playable, and front() below needs at least one; the record is left
    // as it is.
    if (allLevels.empty()) {
        return false;
    }
    const auto playable = [&](int id) { return Resolve(id, zoningLimits) != nullptr; };
    bool repaired = false;
    if (record.Level < 1) {
        // The level number is one above the id, so LevelIdx 4 gives Level 5. INT_MAX is excluded
        // because adding one would overflow.
        const int level =
            record.LevelIdx >= 0 && record.LevelIdx < INT_MAX ? record.LevelIdx + 1 : 1;
        Log::Warning("Progress: Level " + std::to_string(record.Level) +
                         " is not a level number; set to " + std::to_string(level),
                     nullptr, "data");
        record.Level = level;
        repaired = true;
    }
    // Comes after the Level repair because it derives the id from that number: Level 8 suggests id
    // 7, and the first level is the fallback when that isn't playable either.
    if (!playable(record.LevelIdx)) {
        const int id = playable(record.Level - 1) ? record.Level - 1 : allLevels.front()->Id;
        Log::Warning("Progress: LevelIdx " + std::to_string(record.LevelIdx) +
                         " names no level of the level list; set to " + std::to_string(id),
                     nullptr, "data");
        record.LevelIdx = id;
        repaired = true;
    }
    const std::size_t before = record.LevelsBag.size();
    // The remaining ids keep their shuffled order. If none remain, the next FillLevelBag starts a
    // new bag.
    std::erase_if(record.LevelsBag, [&](int id) { return !playable(id); });
    if (record.LevelsBag.size() != before) {
        Log::Warning("Progress: left " + std::to_string(before - record.LevelsBag.size()) +
                         " ids the level list does not have out of LevelsBag",
                     nullptr, "data");
        repaired = true;
    }
    return repaired;
}

}  // namespace brickfall
