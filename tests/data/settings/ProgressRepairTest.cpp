/*
 * Feeds broken progress records to LevelsData::RepairRecord and checks what comes out. The table
 * test copies each row into a fresh PlayerDataBase, repairs it, compares level, id, bag and
 * warnings with the row, and then asks GetCurrentLevel for a level to prove the result playable.
 * The second test uses zone limits that leave no cycle, where an id past the list has to be
 * replaced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/player/PlayerDataBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "engine/core/CapturingLogSink.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAreArray;

// Five levels (ids 0..4): two built, three generated; zones end at 1 and 4, so ids past the
// list cycle through 2..4.
LevelSettingsBase::LevelsData FiveLevels() {
    LevelSettingsBase::LevelsData levels;
    levels.customLevelsData.resize(2);
    levels.generatedLevels.resize(3);
    levels.InitLevels();
    return levels;
}

constexpr glm::ivec2 kZoningLimits{1, 4};

// One row of the table: the record as stored, then the record and the warnings expected after the
// repair. A row without warnings must come back unchanged.
struct Damage {
    const char* what;
    int level;
    int levelIdx;
    std::vector<int> bag;
    // After the repair.
    int repairedLevel;
    // Level numbers count from 1 and ids from 0, so a bad id is rebuilt as level - 1: level 4 with
    // id -7 gets id 3. The other way round, level 0 with id 2 becomes level 3.
    int repairedIdx;
    std::vector<int> repairedBag;
    std::vector<std::string> warnings;
};

// A record a damaged or hand-edited file can hold, and the nearest one the game can play.
const Damage kDamages[] = {
    {"playable", 3, 2, {3, 4}, 3, 2, {3, 4}, {}},
    {"ids past the list cycle back", 40, 39, {7, 1000000}, 40, 39, {7, 1000000}, {}},
    {"level zero", 0, 2, {}, 3, 2, {}, {"Progress: Level 0 is not a level number; set to 3"}},
    {"negative level and id",
     -5,
     -1,
     {},
     1,
     0,
     {},
     {"Progress: Level -5 is not a level number; set to 1",
      "Progress: LevelIdx -1 names no level of the level list; set to 0"}},
    {"negative id",
     4,
     -7,
     {},
     4,
     3,
     {},
     {"Progress: LevelIdx -7 names no level of the level list; set to 3"}},
    {"bag ids the list does not have",
     6,
     5,
     {-1, 3, -2147483648, 4},
     6,
     5,
     {3, 4},
     {"Progress: left 2 ids the level list does not have out of LevelsBag"}},
};

TEST(ProgressRepair, ARecordThatCannotBePlayedBecomesTheNearestPlayableOneWithAWarning) {
    const LevelSettingsBase::LevelsData levels = FiveLevels();
    for (const Damage& damage : kDamages) {
        CapturingLogSink log;
        PlayerDataBase record;
        record.Level = damage.level;
        record.LevelIdx = damage.levelIdx;
        record.LevelsBag = damage.bag;
        // RepairRecord returns true exactly when it changed something, which in this table means
        // when a warning is expected.
        EXPECT_EQ(levels.RepairRecord(kZoningLimits, record), !damage.warnings.empty())
            << damage.what;
        EXPECT_EQ(record.Level, damage.repairedLevel) << damage.what;
        EXPECT_EQ(record.LevelIdx, damage.repairedIdx) << damage.what;
        EXPECT_EQ(record.LevelsBag, damage.repairedBag) << damage.what;
        EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAreArray(damage.warnings)) << damage.what;
        EXPECT_NE(levels.GetCurrentLevel(kZoningLimits, record), nullptr) << damage.what;
    }
}

// Zones that can't cycle leave ids past the list unplayable; the level number decides.
TEST(ProgressRepair, WithoutACycleAnIdPastTheListFallsBackToTheLevelNumberOrTheFirstLevel) {
    const LevelSettingsBase::LevelsData levels = FiveLevels();
    CapturingLogSink log;
    PlayerDataBase record;
    record.Level = 2;
    record.LevelIdx = 2147483647;
    // Level 2 gives id 1. Level 50 would give id 49, which is past the five levels too, so the
    // second repair falls back to id 0.
    EXPECT_TRUE(levels.RepairRecord({4, 4}, record));
    EXPECT_EQ(record.LevelIdx, 1);
    record.Level = 50;
    record.LevelIdx = 60;
    EXPECT_TRUE(levels.RepairRecord({4, 4}, record));
    EXPECT_EQ(record.LevelIdx, 0);
}

}  // namespace
}  // namespace brickfall::testing
