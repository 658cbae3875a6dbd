/*
 * Tests how the settings classes pick levels, zones, bot bands, tiles and cheers, and whether the
 * shipped data files fit those rules. The ProgressionTest cases and the plain tests build their
 * data in memory; the LoadedSettingsTest cases go through an AssetDatabase, opened either on a
 * temporary folder or on the shipped asset folder. Progress is carried from one Engine to the next
 * by the player file alone, so restarts are played by making a new Engine on the same folder. Most
 * lookups answer null when nothing fits, and the log sink shows which of these also count as
 * errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/GameAssets.h"
#include "data/DataTypes.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/FeedbackSettingsBase.h"
#include "data/settings/GameSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/PowerupSettingsBase.h"
#include "data/settings/RubberBandingSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Material.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Two tutorial levels (ids 0, 1) and three regular ones (2, 3, 4).
GameSettingsBase::LevelsData FiveLevels() {
    GameSettingsBase::LevelsData levels;
    levels.TutorialLevelsData.resize(2);
    levels.Levels.resize(3);
    for (auto& level : levels.Levels) {
        level.Id = 99;  // designer-typed ids are ignored
    }
    // InitLevels comes after both resizes because AllLevels holds pointers to the list entries;
    // growing a list later could move its entries and leave those pointers dangling.
    levels.InitLevels();
    return levels;
}

// The folder is a member while each test makes its own engines, so what one engine saves is still
// there for the next.
class ProgressionTest : public ::testing::Test {
protected:
    // The platform services get the folder before the player system is added. Calling this with a
    // second engine therefore reads the progress that the first one saved.
    PlayerDataSystem& StartPlayer(Engine& engine) {
        PlatformServices::Install(engine, data.path());
        return *engine.CreateGameObject("PlayerData").AddComponent<PlayerDataSystem>();
    }
    CapturingLogSink log;
    TemporaryFolder data;
    GameSettingsBase::LevelsData levels = FiveLevels();
};

TEST_F(ProgressionTest, IdsFollowListOrderWhateverTheDesignerTyped) {
    std::vector<int> ids;
    for (const auto* level : levels.AllLevels) {
        ids.push_back(level->Id);
    }
    EXPECT_THAT(ids, ElementsAre(0, 1, 2, 3, 4));
    // The two tutorial levels come first and take ids 0 and 1, so the first regular level has id 2
    // although 99 was typed into it.
    EXPECT_EQ(levels.GetLevel(2), &levels.Levels[0]);
    EXPECT_FALSE(levels.ExistLevel(-1));  // ids are positions: none is negative
    EXPECT_EQ(levels.GetLevel(-1), nullptr);
    EXPECT_FALSE(levels.ExistLevel(5));
}

TEST_F(ProgressionTest, PastTheListTheBagDrawsEachRegularLevelOnceAndPersists) {
    std::vector<int> drawn;
    {
        Engine engine;
        PlayerDataSystem& player = StartPlayer(engine);
        // Id 4 is the last of the list, so this advance can't go on in order and has to draw from
        // the bag. The bag is filled with 2, 3 and 4, one is taken at once, and two are left.
        player.PlayerDataBase().Level = 5;
        player.PlayerDataBase().LevelIdx = 4;
        levels.GoToNextLevel(player);
        EXPECT_EQ(player.PlayerDataBase().Level, 6);
        drawn.push_back(player.PlayerDataBase().LevelIdx);
        EXPECT_EQ(player.PlayerDataBase().LevelsBag.size(), 2u);
    }
    for (int advance = 0; advance < 2; ++advance) {
        Engine engine;  // a restart: the partly used bag comes back from the file
        PlayerDataSystem& player = StartPlayer(engine);
        levels.GoToNextLevel(player);
        drawn.push_back(player.PlayerDataBase().LevelIdx);
    }
    // Three draws over three engines give each regular id once. Their order is random, so only the
    // set is compared.
    EXPECT_THAT(drawn, UnorderedElementsAre(2, 3, 4));
    Engine engine;
    PlayerDataSystem& player = StartPlayer(engine);
    EXPECT_TRUE(player.PlayerDataBase().LevelsBag.empty());
    // The level number started at 5 and rose by one with each of the three advances, whichever ids
    // were drawn.
    EXPECT_EQ(player.PlayerDataBase().Level, 8);
    levels.GoToNextLevel(player);
    EXPECT_EQ(player.PlayerDataBase().LevelsBag.size(), 2u) << "an empty bag is refilled";
}

TEST_F(ProgressionTest, InOrderWhileLevelsLastAndNextLevelLookups) {
    Engine engine;
    PlayerDataSystem& player = StartPlayer(engine);
    // A new player goes to level 2 with id 1. The bag plays no part while the list still has a
    // next level.
    levels.GoToNextLevel(player);
    EXPECT_EQ(player.PlayerDataBase().Level, 2);
    EXPECT_EQ(player.PlayerDataBase().LevelIdx, 1);
    EXPECT_TRUE(std::filesystem::exists(player.path())) << "saved at once";
    EXPECT_EQ(levels.GetNextLevel(player), levels.AllLevels[2]);
    player.PlayerDataBase().LevelIdx = 4;
    // After the last id, 4, there is no next level, so the lookup gives null. Id 42 names no level
    // at all, and there the lookup starts over with the first one.
    EXPECT_EQ(levels.GetNextLevel(player), nullptr);
    player.PlayerDataBase().LevelIdx = 42;
    EXPECT_EQ(levels.GetNextLevel(player), levels.AllLevels[0]);
}

// The bag is filled from regular levels only. With none to draw, FillLevelBag logs one error and
// keeps the record's id, here 3, instead of storing an id that names nothing.
TEST_F(ProgressionTest, EmptyRegularListLeavesTheLevelAndSaysWhy) {
    GameSettingsBase::LevelsData onlyTutorials;
    onlyTutorials.TutorialLevelsData.resize(1);
    onlyTutorials.InitLevels();
    PlayerDataBase record;
    record.LevelIdx = 3;
    Engine engine;
    onlyTutorials.FillLevelBag(record, engine);
    EXPECT_EQ(record.LevelIdx, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LevelSettings, IdsPastTheListCycleAfterTheFirstZone) {
    LevelSettingsBase::LevelsData levels;
    levels.customLevelsData.resize(3);
    levels.generatedLevels.resize(27);
    levels.InitLevels();
    const glm::ivec2 limits(9, 29);
    // The 30 levels have ids 0 to 29 and the first zone ends at 9, so ids past the list repeat 10
    // to 29, a cycle of 20. Id 45 plays 10 + (45 - 10) % 20 = 25, and 50 plays 10 again. Id 12 is
    // in the list and plays itself.
    const std::vector<std::pair<int, int>> cases = {{30, 10}, {45, 25}, {50, 10}, {12, 12}};
    for (const auto& [playerId, playedId] : cases) {
        PlayerDataBase record;
        record.LevelIdx = playerId;
        EXPECT_EQ(levels.GetCurrentLevel(limits, record)->Id, playedId) << playerId;
    }
    // The sink is made after the loop, so the one error counted below belongs to the lookup that
    // can't cycle.
    CapturingLogSink log;
    PlayerDataBase past;
    past.LevelIdx = 40;
    // With both limits at 9 the cycle has no levels in it. The lookup must give null and log an
    // error rather than divide by a length of zero.
    EXPECT_EQ(levels.GetCurrentLevel(glm::ivec2(9, 9), past), nullptr)
        << "equal limits can't cycle";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(ZoningSettings, ZonesByLevelIdEarlierWins) {
    ZoningSettingsBase::ZoningData data;
    data.zoning.resize(3);
    data.zoning[0].range = {0, 9};
    data.zoning[1].range = {10, 19};
    data.zoning[2].range = {5, 15};
    data.zoning[1].type = ZoningType::DESERT;
    // Both ends of a zone's range belong to it: 9 is still in the first zone and 10 already in the
    // second. The third zone also covers 10 but stands later in the list, so it loses. 20 is past
    // each range and gives null.
    EXPECT_EQ(data.GetZoningFromLevelNum(9), &data.zoning[0]);
    EXPECT_EQ(data.GetZoningFromLevelNum(10), &data.zoning[1]);
    EXPECT_EQ(data.GetZoningFromLevelNum(20), nullptr);
    EXPECT_EQ(data.GetZoningFromType(ZoningType::DESERT), &data.zoning[1]);
}

TEST(BotSettings, SpawningBandsWrapAndDistanceBandsIncludeOnlyTheLowerBound) {
    BotSpawningSettingsBase::BotSpawningData spawning;
    spawning.zones.resize(2);
    spawning.zones[0].range = {0, 4};
    spawning.zones[1].range = {5, 9};
    // Bands are looked up by level number - 1, wrapped after the last band's end. Level 10 is
    // index 9, in the second band; level 11 is index 10, which wraps to 0 and the first band;
    // level 16 is index 15, which wraps to 5 and the second band.
    const std::vector<std::pair<int, int>> levels = {{1, 0}, {10, 1}, {11, 0}, {16, 1}};
    for (const auto& [level, band] : levels) {
        EXPECT_EQ(spawning.GetBotSpawningInfoFromLevelNum(level), &spawning.zones[band]) << level;
    }
    RubberBandingSettingsBase::RubberBandingData banding;
    banding.zoning.resize(3);
    banding.zoning[0].thresholdRange = {-10, 0};
    banding.zoning[1].thresholdRange = {0, 10};
    banding.zoning[2].thresholdRange = {0, 50};
    // Distance 0 is the upper bound of the first band and so not part of it. The second and third
    // bands both start at 0, and the earlier one wins. At 10 the second band has ended, which
    // leaves the third. -10.5 lies below all three.
    EXPECT_EQ(banding.GetInfoFromDistance(0.0f), &banding.zoning[1]);
    EXPECT_EQ(banding.GetInfoFromDistance(10.0f), &banding.zoning[2]);
    EXPECT_EQ(banding.GetInfoFromDistance(-10.5f), nullptr);
}

// The name of a drawn tile's template, or what is missing instead: a missing tile fails the
// check instead of the run.
std::string TileName(const TemplateRef* tile) {
    if (!tile) {
        return "(no tile)";
    }
    return tile->Get() ? tile->Get()->name() : "(unloaded " + tile->path() + ")";
}

// The asset types are registered in the constructor, before a test opens a database, because the
// files name their class in "type". The log sink is declared before the engine and so outlives it.
class LoadedSettingsTest : public ::testing::Test {
protected:
    LoadedSettingsTest() { GameAssets::RegisterTypes(engine); }
    // Takes the path as LoadAsset does, without the ending. It makes the parent folders first,
    // since paths such as templates/tiles/hole lie in folders a new temporary folder doesn't have.
    void Put(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((folder / path).parent_path());
        folder.Put(path + ".json", json);
    }
    // The shipped designer data with its layers named, as the game reads them before any
    // template (templates name layers); null, after a failure, without the layer settings.
    AssetDatabase* OpenShippedAssets() {
        AssetDatabase& database =
            AssetDatabase::Install(engine, GameAssets::DefaultFolder().value());
        const auto layers = database.LoadAsset<LayerSettings>(GameAssets::kLayerSettings);
        if (!layers) {
            ADD_FAILURE() << "no " << GameAssets::kLayerSettings;
            return nullptr;
        }
        // The layers go to the engine and its physics world before the database is handed out, so
        // a test can't load a template too early.
        layers->ApplyTo(engine.layers(), PhysicsWorld::Of(engine));
        return &database;
    }
    CapturingLogSink log;
    TemporaryFolder folder;
    Engine engine;
};

TEST_F(LoadedSettingsTest, TilesAreDrawnFromTheListOfTheirShape) {
    for (const char* name : {"flat_a", "flat_b", "hole"}) {
        Put(std::string("templates/tiles/") + name, std::string(R"({"name": ")") + name + "\"}");
    }
    Put("settings/zoning", R"({"type": "ZoningSettingsBase", "zoningData": {"zoning": [
        {"range": [0, 9], "flatTiles": ["templates/tiles/flat_a", "templates/tiles/flat_b"],
         "holeTiles": ["templates/tiles/hole"]}]}})");
    AssetDatabase& database = AssetDatabase::Install(engine, folder.path());
    auto zoning = database.LoadAsset<ZoningSettingsBase>("settings/zoning");
    ASSERT_TRUE(zoning);
    ASSERT_EQ(zoning->zoningData.zoning.size(), 1u);
    const auto& zone = zoning->zoningData.zoning[0];
    std::set<std::string> flats;
    // The draw is random, so it is repeated until both flat tiles have surely come up. If both are
    // equally likely, 40 draws miss one of them about once in 500 billion runs.
    for (int draw = 0; draw < 40; ++draw) {
        flats.insert(TileName(zone.GetEnvironmentTile(EnvironmentType2::FLAT, engine.random())));
    }
    EXPECT_THAT(flats, UnorderedElementsAre("flat_a", "flat_b"));
    EXPECT_EQ(TileName(zone.GetEnvironmentTile(EnvironmentType2::HOLE, engine.random())), "hole");
    // The value 7 is no shape of the enum and gives null without an error. UP is a real shape, but
    // the zone's JSON lists no tiles for it, so it gives null and accounts for the single error.
    EXPECT_EQ(zone.GetEnvironmentTile(static_cast<EnvironmentType2>(7), engine.random()), nullptr);
    EXPECT_EQ(zone.GetEnvironmentTile(EnvironmentType2::UP, engine.random()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an empty tile list is a data fault";
}

TEST_F(LoadedSettingsTest, CheeringUsesTheFirstEntryOfTheType) {
    // Neither entry sets its type, so both match NOTHING. Each holds a single text, which makes
    // the random pick certain and leaves only the choice of entry to be tested.
    FeedbackSettingsBase feedback;
    feedback.cheeringData.resize(2);
    feedback.cheeringData[0].cheeringInfo = {{"Nice!", {}}};
    feedback.cheeringData[1].cheeringInfo = {{"Never", {}}};
    const auto* cheering =
        feedback.GetRandomCheeringFromType(CheeringType::NOTHING, engine.random());
    ASSERT_TRUE(cheering);
    EXPECT_EQ(cheering->text, "Nice!");
}

TEST_F(LoadedSettingsTest, ShippedSettingsLoadWithTheirDesignerValues) {
    AssetDatabase* database = OpenShippedAssets();
    ASSERT_TRUE(database);
    auto game = database->LoadAsset<GameSettingsBase>("settings/game");
    auto levels = database->LoadAsset<LevelSettingsBase>("settings/levels");
    auto zoning = database->LoadAsset<ZoningSettingsBase>("settings/zoning");
    auto bots = database->LoadAsset<BotSpawningSettingsBase>("settings/bot_spawning");
    ASSERT_TRUE(game && levels && zoning && bots);
    // InitLevels must run before allLevels is read: the files fill the custom and generated lists,
    // and the joined list is built from them.
    levels->levelsData.InitLevels();
    // The zones must cover every level id and the bands every level index.
    const int lastId = static_cast<int>(levels->levelsData.allLevels.size()) - 1;
    // Zones are looked up by id, which starts at 0, but bot bands by level number, which starts at
    // 1, hence id + 1 for the second check.
    for (int id = 0; id <= lastId; ++id) {
        EXPECT_TRUE(zoning->zoningData.GetZoningFromLevelNum(id)) << id;
        EXPECT_TRUE(bots->botSpawningData.GetBotSpawningInfoFromLevelNum(id + 1)) << id;
    }
    ASSERT_FALSE(zoning->zoningData.zoning.empty());
    // The last zone has to end exactly at the last id. The loop above would miss a zone that runs
    // past the list.
    EXPECT_EQ(zoning->zoningData.zoning.back().range.y, lastId);
    const std::vector<std::string> problems = database->CheckAll();
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LoadedSettingsTest, ShippedTuningHasItsCurveGradientsAndMaterials) {
    AssetDatabase* database = OpenShippedAssets();
    ASSERT_TRUE(database);
    auto other = database->LoadAsset<OtherSettingsBase>("settings/other");
    auto powerups = database->LoadAsset<PowerupSettingsBase>("settings/powerups");
    auto zoning = database->LoadAsset<ZoningSettingsBase>("settings/zoning");
    ASSERT_TRUE(other && powerups && zoning);
    // The aim curve spans the whole jump-angle range, from the flattest to the steepest.
    EXPECT_FLOAT_EQ(other->playerAimCurve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(other->playerAimCurve.Evaluate(1.0f), 1.0f);
    for (const Gradient* gradient :
         {&other->successTrajectoryGradient, &other->failTrajectoryGradient,
          &powerups->powerupJetpackTrajectoryGradient}) {
        // A gradient needs two colour keys to change along the path, and at least one alpha key. A
        // file that lost its keys would still load, so the counts are checked here.
        EXPECT_GE(gradient->colorKeys().size(), 2u);
        EXPECT_FALSE(gradient->alphaKeys().empty());
    }
    EXPECT_NE(other->successTrajectoryGradient.Evaluate(1.0f),
              other->failTrajectoryGradient.Evaluate(1.0f));
    for (const auto& zone : zoning->zoningData.zoning) {
        // ASSERT leaves the test at the first zone without a material, since the next line
        // dereferences it. The path in the message tells which file to look for.
        ASSERT_TRUE(zone.bricksMaterial) << zone.bricksMaterial.path();
        EXPECT_EQ(zone.bricksMaterial->CreateMaterial()->color().a, 1.0f);
    }
    EXPECT_FALSE(other->isDebugMode());
    EXPECT_TRUE(other->optimizationMode());
    EXPECT_EQ(other->initialLevelId(), 1);
    // The sink has been listening since before the assets were opened, so this covers loading the
    // layers and all three settings files as well.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LoadedSettingsTest, UnderscoreTuningFieldsAreReadFromDataAndDefaultAsTheCodeSays) {
    const OtherSettingsBase defaults;
    EXPECT_FALSE(defaults.isDebugMode());
    EXPECT_TRUE(defaults.optimizationMode());
    EXPECT_EQ(defaults.initialLevelId(), 1);
    EXPECT_TRUE(defaults.playerAimCurve.keys().empty());
    EXPECT_TRUE(defaults.failTrajectoryGradient.colorKeys().empty());
    // Each value is the opposite of, or differs from, the default checked above, so a field that
    // was silently not read would show up.
    Put("settings/other", R"({"type": "OtherSettingsBase", "_isDebugMode": true,
        "_optimizationMode": false, "_initialLevelId": 4})");
    auto other = AssetDatabase::Install(engine, folder.path())
                     .LoadAsset<OtherSettingsBase>("settings/other");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isDebugMode());
    EXPECT_FALSE(other->optimizationMode());
    EXPECT_EQ(other->initialLevelId(), 4);
}

}  // namespace
}  // namespace brickfall::testing
