/*
 * Runs the launcher inside the test process on broken data and judges it by exit status, printed
 * text and the files it leaves. Damaged progress has to be mended and the race started, while
 * unusable designer data has to be refused by the asset checker and, where a test also starts the
 * game, by the game itself. Progress goes into a fresh temporary folder, designer data into a
 * private copy of the shipped assets with a file replaced, added or removed. The last test holds
 * the data folder's lock while a launch tries to take it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/platform/DataFolderLock.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Calls the launcher's entry point directly and returns its status, output and error text
// together. The sink is made before the run and outlives it, and each launch has a new one, so no
// messages carry over between launches.
Outcome Launch(const std::vector<std::string>& arguments) {
    CapturingLogSink quiet;
    return Outcome::Of(&Launcher::Main, arguments);
}

// A copy of the shipped designer data, to break one file of it.
class ShippedCopy {
public:
    // Copies the whole tree into the temporary folder. This overload of copy throws on failure, so
    // a test does not go on with half of the shipped data.
    ShippedCopy() {
        std::filesystem::copy(*GameAssets::DefaultFolder(), folder.path(),
                              std::filesystem::copy_options::recursive);
    }
    // The name is relative to the copy's root: settings/levels.json replaces the shipped file,
    // while a new name such as templates/bad_bodies.json adds one.
    void Put(const std::string& file, const std::string& json) const { folder.Put(file, json); }
    std::string File(const std::string& file) const { return (folder / file).string(); }
    std::string path() const { return folder.path().string(); }

private:
    // Each copy has a folder of its own, so a file broken for one case touches neither the shipped
    // data nor the next case.
    TemporaryFolder folder;
};

// One damaged progress file with the exact text the game must have saved in its place; the label
// only tells failures apart.
struct BrokenProgress {
    const char* what;
    std::string file;
    // What the file holds once the first race has started.
    const char* saved;
};

// Progress a damaged or hand-edited file can hold. Each race starts on the nearest playable
// record, which is what gets saved; nothing locks up on an empty track.
TEST(DamagedData, DamagedProgressIsRepairedAndTheRaceStarts) {
    // A level below 1 becomes 1 and an id below 0 becomes 0, so -4 and -9 end as 1 and 0. From the
    // bag, -1 and -2147483648 are dropped and 5 stays. Counters absent from the file are saved as
    // 1 once the race has begun, but at 2147483647 they stay put, since one more would overflow a
    // 32-bit int.
    const BrokenProgress cases[] = {
        {"level zero", R"({"Level":0,"LevelIdx":0})",
         R"({"_numGames":1,"_numAtttempts":1,"Level":1,"LevelIdx":0,"LevelsBag":[]})"},
        {"negative level and id", R"({"Level":-4,"LevelIdx":-9})",
         R"({"_numGames":1,"_numAtttempts":1,"Level":1,"LevelIdx":0,"LevelsBag":[]})"},
        {"bag of ids the list lacks", R"({"Level":3,"LevelIdx":2,"LevelsBag":[-1,5,-2147483648]})",
         R"({"_numGames":1,"_numAtttempts":1,"Level":3,"LevelIdx":2,"LevelsBag":[5]})"},
        {"counters at the largest number",
         R"({"_numGames":2147483647,"_numAtttempts":2147483647,"Level":1,"LevelIdx":0})",
         R"({"_numGames":2147483647,"_numAtttempts":2147483647,"Level":1,"LevelIdx":0,)"
         R"("LevelsBag":[]})"},
    };
    for (const BrokenProgress& progress : cases) {
        // A new folder for each case, since the game writes its progress back and the next case
        // must not read it.
        TemporaryFolder data;
        data.Put("player_data.json", progress.file);
        // 400 frames get the race under way without finishing it, and a run cut off by its frame
        // limit still exits with 0.
        const Outcome outcome = Launch(
            {"--headless", "--frames", "400", "--seed", "1", "--data-dir", data.path().string()});
        EXPECT_EQ(outcome.status, 0) << progress.what << outcome.err;
        // The distance has to begin with a digit from 1 to 9, so a racer still standing at z 0.0
        // fails the match.
        EXPECT_THAT(outcome.out, MatchesRegex("level [1-9][0-9]*: not finished at z [1-9].*\n"))
            << progress.what;
        // Compared as one whole string, so the order of the fields, the spacing and the empty bag
        // count as much as the numbers.
        EXPECT_EQ(data.Contents("player_data.json"), progress.saved) << progress.what;
    }
}

struct BrokenDesign {
    const char* what;
    const char* file;
    std::string json;
    // Named in the checker's list.
    std::string problem;
    // Without it no race can start: the game then stops at once with the error.
    bool stopsTheGame;
};

// Builds game settings with one ordinary level and one tutorial level holding the given number of
// empty tiles. The comma goes before every tile but the first, so a count of 2 gives [{},{}]; the
// closing text then shuts the tile list, the level, the tutorial list, levelsData and the
// document.
std::string Tiles(int count) {
    std::string tiles = R"({"type": "GameSettingsBase", "levelsData": {"Levels": [{}],
        "TutorialLevelsData": [{"environmentTiles": [)";
    for (int tile = 0; tile < count; ++tile) {
        tiles += tile ? ",{}" : "{}";
    }
    return tiles + "]}]}}";
}

// Designer data the game cannot use: the checker names file, object and field, and the
// game stops at once with the same error and a non-zero status instead of racing an empty
// track for ten minutes.
TEST(DamagedData, DesignerDataTheGameCannotUseFailsTheCheckerAndTheStart) {
    // The cases fail at different depths. 1e400 is beyond a double, whose largest value is about
    // 1.8e308, so the JSON parser itself gives up and no field can be named. 1e39 parses, but is
    // beyond a float's 3.4e38 and is caught when the field is read. The others are well-formed
    // files with an empty level list, a number out of its range or a list that is too long.
    const BrokenDesign cases[] = {
        {"number beyond a double", "settings/levels.json",
         R"({"type": "LevelSettingsBase", "levelsData": {"generatedLevels": [
            {"amountOfPieces": 1, "botAngleDeviation": 1e400}]}})",
         "settings/levels.json: not valid JSON: [json.exception.out_of_range.406] number "
         "overflow parsing '1e400'",
         true},
        {"number beyond a float", "settings/levels.json",
         R"({"type": "LevelSettingsBase", "levelsData": {"generatedLevels": [
            {"amountOfPieces": 1, "botMaxJumpDelay": 1e39}]}})",
         "settings/levels.json: field 'levelsData.generatedLevels[0].botMaxJumpDelay': the "
         "number 1e+39 is out of a float's range",
         true},
        {"empty level list", "settings/levels.json",
         R"({"type": "LevelSettingsBase", "levelsData": {}})",
         "settings/levels.json: field 'levelsData': the level list is empty: no "
         "customLevelsData nor generatedLevels",
         true},
        {"no levels past the tutorial", "settings/game.json",
         R"({"type": "GameSettingsBase", "levelsData": {"TutorialLevelsData": [{}]}})",
         "settings/game.json: field 'levelsData.Levels': the level list is empty: past the "
         "tutorial there is no level to play",
         false},
        {"two billion pieces", "settings/levels.json",
         R"({"type": "LevelSettingsBase", "levelsData": {"generatedLevels": [
            {"amountOfPieces": 2000000000}]}})",
         "settings/levels.json: field 'levelsData.generatedLevels[0].amountOfPieces': must be "
         "at least 0 and at most 200, got 2000000000",
         true},
        {"a million tiles", "settings/game.json", Tiles(1000000),
         "settings/game.json: field 'levelsData.TutorialLevelsData[0].environmentTiles': a "
         "list of 1000000 entries; at most 10000 are read",
         false},
        {"too many bots", "settings/bot_spawning.json",
         R"({"type": "BotSpawningSettingsBase", "botSpawningData": {"zones": [
            {"range": [0, 99], "botAmount": 5000, "maxBotLines": 3}]}})",
         "settings/bot_spawning.json: field 'botSpawningData.zones[0].botAmount': must be at "
         "least 0 and at most 32, got 5000",
         true},
    };
    for (const BrokenDesign& design : cases) {
        // Copied anew for each case, so only one file is broken at a time and the problem found
        // belongs to it.
        ShippedCopy assets;
        assets.Put(design.file, design.json);
        const Outcome check = Launch({"--check-assets", "--assets", assets.path()});
        EXPECT_EQ(check.status, Launcher::kAssetsError) << design.what;
        // The expected text leads with the full path of the copied file, so naming the right field
        // of the wrong file fails.
        EXPECT_THAT(check.err, HasSubstr(assets.path() + "/" + design.problem)) << design.what;

        // The same assets go to the game itself. No frame limit is given, so the run has to end by
        // refusing to start, with nothing on standard output.
        TemporaryFolder data;
        const Outcome game =
            Launch({"--headless", "--assets", assets.path(), "--data-dir", data.path().string()});
        EXPECT_EQ(game.status, Launcher::kAssetsError) << design.what;
        EXPECT_THAT(game.err, HasSubstr("brickfall: no race can start: ")) << design.what;
        EXPECT_TRUE(game.out.empty()) << design.what;
    }
}

// Shapes and bodies the physics can't use, each named where it is written.
TEST(DamagedData, TheCheckerRefusesBodiesAndShapesThePhysicsCannotUse) {
    ShippedCopy assets;
    // The root and its five children carry one fault each. A scale may be 0 but not negative,
    // while masses, sizes and radii must be above 0, so the mass of 0 is refused like the mass of
    // -2.
    assets.Put("templates/bad_bodies.json", R"({"name": "Bad", "scale": [1, -1, 1], "children": [
        {"name": "Heavy", "components": [{"type": "Rigidbody", "mass": -2}]},
        {"name": "Weightless", "components": [{"type": "Rigidbody", "mass": 0}]},
        {"name": "Flat", "components": [{"type": "BoxCollider", "size": [1, 0, 1]}]},
        {"name": "Dot", "components": [{"type": "SphereCollider", "radius": 0}]},
        {"name": "Thin", "components": [{"type": "CapsuleCollider", "radius": -0.5}]}]})");
    const Outcome check = Launch({"--check-assets", "--assets", assets.path()});
    EXPECT_EQ(check.status, Launcher::kAssetsError);
    const std::string file = assets.File("templates/bad_bodies.json");
    for (const std::string problem : {
             ": object 'Bad', field 'scale': must be at least 0, got -1",
             ": object 'Bad/Heavy', field 'components[0].mass': must be above 0, got -2",
             ": object 'Bad/Weightless', field 'components[0].mass': must be above 0, got 0",
             ": object 'Bad/Flat', field 'components[0].size': must be above 0, got 0",
             ": object 'Bad/Dot', field 'components[0].radius': must be above 0, got 0",
             ": object 'Bad/Thin', field 'components[0].radius': must be above 0, got -0.5",
         }) {
        // The line break closes the match, so the number has to be the last thing on its line.
        EXPECT_THAT(check.err, HasSubstr(file + problem + "\n"));
    }
    // One problem for the root's scale and one for each of the five children.
    EXPECT_THAT(check.err, HasSubstr("6 problems"));
}

TEST(DamagedData, AnEmptyAssetsFolderOrOneWithoutTheBootstrapSceneFailsTheChecker) {
    TemporaryFolder empty;
    const Outcome check = Launch({"--check-assets", "--assets", empty.path().string()});
    EXPECT_EQ(check.status, Launcher::kAssetsError);
    EXPECT_THAT(check.err, HasSubstr((empty / "scenes" / "bootstrap.json").string() +
                                     ": no such file; the game starts from this scene\n"));

    // A full copy with just the start scene removed, so the failure cannot come from other files
    // being absent as it could in the empty folder.
    ShippedCopy assets;
    std::filesystem::remove(assets.File("scenes/bootstrap.json"));
    EXPECT_EQ(Launch({"--check-assets", "--assets", assets.path()}).status, Launcher::kAssetsError);
    TemporaryFolder data;
    const Outcome game =
        Launch({"--headless", "--assets", assets.path(), "--data-dir", data.path().string()});
    EXPECT_EQ(game.status, Launcher::kAssetsError);
    EXPECT_THAT(game.err, HasSubstr("has no scenes/bootstrap.json"));
}

// Two games on one data folder would delete each other's temporary files; the second
// says who holds it and leaves the folder alone.
TEST(DamagedData, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    TemporaryFolder data;
    std::string error;
    // Taken by the test itself and kept to its end. The launch runs in this same process, so the
    // lock has to refuse a second holder there too.
    const auto held = DataFolderLock::Acquire(data.path(), error);
    ASSERT_TRUE(held) << error;
    // Stands in for the first game's half-written save, which the refused launch must leave
    // untouched.
    data.Put("player_data.json.tmpAbC123", "another game's save in progress");
    const Outcome second = Launch({"--headless", "--data-dir", data.path().string()});
    EXPECT_EQ(second.status, Launcher::kDataFolderInUse);
    EXPECT_THAT(second.err, MatchesRegex("brickfall: the data folder .* is in use by process "
                                         "[0-9]+ \\(another brickfall\\); close it or pass "
                                         "another --data-dir\n"));
    EXPECT_EQ(data.Contents("player_data.json.tmpAbC123"), "another game's save in progress");
}

}  // namespace
}  // namespace brickfall::testing
