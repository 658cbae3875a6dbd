/*
 * Checks where the player's progress comes from when a scene supplies a designer's record: keys in
 * player_data.json win, keys it lacks are filled from the record, and with no file the run starts
 * blank and the record's values are not used. The fixture installs the services and types, a test
 * then puts its file in the temporary folder, and Boot loads the scene and runs the first frame.
 * Changes must stay in the system's own copy, so both scene tests end by checking the asset again.
 * The last test needs no scene and loads records with out-of-range fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataTypes.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "framework/FrameworkTypes.h"
#include "framework/ServiceLocator.h"
#include "tests/support/ExampleScene.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kRecord = "examples/player_data/start_record";

// The shipped example: the registry with a PlayerDataSystem whose designer record is
// Level 3, LevelIdx 2, LevelsBag [7, 4, 9], counters 0.
class PlayerDataDesignerRecordTest : public ::testing::Test {
protected:
    // Types are registered before Boot loads anything, since asset files name their type as text
    // and it is looked up in this registry.
    PlayerDataDesignerRecordTest() {
        PlatformServices::Install(engine, folder.path());
        TypeRegistry& registry = TypeRegistry::Of(engine);
        FrameworkTypes::Register(registry);
        DataTypes::Register(registry);
    }
    // A test that wants a progress file puts it in the folder before this call; the record is
    // checked straight afterwards, with no further load.
    PlayerDataSystem& Boot() {
        LoadExampleScene(engine, BRICKFALL_SOURCE_ASSETS, "examples/player_data");
        engine.RunFrame();
        PlayerDataSystem* system = ServiceLocator::GetSystem<PlayerDataSystem>(engine);
        EXPECT_TRUE(system);
        return *system;
    }
    // Goes through the engine's own database, which shares loaded assets, so a change made to the
    // asset in memory shows up here. Reading the file afresh would miss it.
    const PlayerDataBase& Asset() {
        return *AssetDatabase::Of(engine)->LoadAsset<PlayerDataBase>(kRecord);
    }
    // The dirty flag is checked along with the values, as a counter raised on the asset itself
    // would set it.
    void ExpectAssetUntouched() {
        const PlayerDataBase& asset = Asset();
        EXPECT_EQ(asset.Level, 3);
        EXPECT_EQ(asset.LevelIdx, 2);
        EXPECT_THAT(asset.LevelsBag, ElementsAre(7, 4, 9));
        EXPECT_EQ(asset.NumGames(), 0);
        EXPECT_EQ(asset.NumAttempts(), 0);
        EXPECT_FALSE(asset.IsDirty());
    }

    // Members are destroyed in reverse order, so the folder and the log outlive the engine that
    // writes to them.
    TemporaryFolder folder;
    CapturingLogSink log;
    Engine engine;
};

TEST_F(PlayerDataDesignerRecordTest, WithAFileTheRecordStandsForTheKeysTheFileLacks) {
    // Leaves out _numAtttempts and LevelsBag, so the record supplies 0 and [7, 4, 9]; Level and
    // LevelIdx differ from its 3 and 2 to show that the file wins.
    folder.Put("player_data.json", R"({"_numGames":6,"Level":5,"LevelIdx":4})");
    PlayerDataSystem& system = Boot();
    PlayerDataBase& record = system.PlayerDataBase();
    EXPECT_EQ(record.NumGames(), 6);
    EXPECT_EQ(record.NumAttempts(), 0);
    EXPECT_EQ(record.Level, 5);
    EXPECT_EQ(record.LevelIdx, 4);
    EXPECT_THAT(record.LevelsBag, ElementsAre(7, 4, 9));
    EXPECT_FALSE(record.IsDirty());
    EXPECT_EQ(&system.PlayerDataBase(), &record) << "one record for the whole run";

    // What is saved is the whole copy; the designer's asset is never changed.
    record.IncNumGames();
    // The bag goes from [7,4,9] to [4,9] and is written by the save that IncNumGames causes on the
    // next frame.
    record.LevelsBag.erase(record.LevelsBag.begin());
    HeadlessDriver(engine).RunFrames(1);
    EXPECT_EQ(folder.Contents("player_data.json"),
              R"({"_numGames":7,"_numAtttempts":0,"Level":5,"LevelIdx":4,"LevelsBag":[4,9]})");
    // The reset comes before the asset check, so blank values written through to the asset would
    // be caught too.
    system.ResetData();
    ExpectAssetUntouched();
}

TEST_F(PlayerDataDesignerRecordTest, WithoutAFileTheRunStartsBlankAndWritesNothingYet) {
    PlayerDataSystem& system = Boot();
    const PlayerDataBase& record = system.PlayerDataBase();
    // Level 1 and LevelIdx 0 are the blank values; the designer's 3 and 2 would show here if the
    // record were used.
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.LevelIdx, 0);
    EXPECT_THAT(record.LevelsBag, IsEmpty());
    EXPECT_EQ(record.NumGames(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating new UserData"));
    // A blank record is not dirty, so frames alone create no file.
    HeadlessDriver(engine).RunFrames(2);
    EXPECT_THAT(folder.FileNames(), IsEmpty());
    ExpectAssetUntouched();
}

TEST(PlayerDataBaseAsset, ADesignersRecordOutOfRangeIsRefusedNamingFileAndField) {
    struct Case {
        const char* content;
        const char* problem;
    };
    // Each record breaks one lower bound: 1 for Level, 0 for the others. The bag error gives the
    // index of the bad entry, here 1, as the 3 before it is valid.
    const Case cases[] = {
        {R"({"type": "PlayerDataBase", "Level": 0})", "field 'Level': must be at least 1, got 0"},
        {R"({"type": "PlayerDataBase", "LevelIdx": -2})",
         "field 'LevelIdx': must be at least 0, got -2"},
        {R"({"type": "PlayerDataBase", "_numAtttempts": -1})",
         "field '_numAtttempts': must be at least 0, got -1"},
        {R"({"type": "PlayerDataBase", "LevelsBag": [3, -1]})",
         "field 'LevelsBag[1]': a level id can't be negative, got -1"},
    };
    // A fresh folder, log and engine for each case, so that ElementsAre also proves the refusal
    // logs exactly one error.
    for (const Case& c : cases) {
        TemporaryFolder assets;
        assets.Put("record.json", c.content);
        CapturingLogSink log;
        Engine engine;
        DataTypes::Register(TypeRegistry::Of(engine));
        EXPECT_FALSE(AssetDatabase(engine, assets.path()).LoadAsset<PlayerDataBase>("record"));
        EXPECT_THAT(log.Texts(LogLevel::Error),
                    ElementsAre((assets / "record.json").string() + ": " + c.problem));
    }
}

}  // namespace
}  // namespace brickfall::testing
