/*
 * Runs the launcher's --validate-levels mode and checks its report, exit status and usage text.
 * The fixture copies the shipped assets into a temporary folder, then adds a faulty piece and a
 * changed tower and replaces the level list, so the expected problems sit beside real data.
 * Validate passes its arguments on unchanged, so a fixture test has to name the folder with
 * --assets itself.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// The shipped designer data with a level list of its own: two short city levels, the
// second laid from a piece that is broken on purpose, with a building standing over the
// gap of its hole and two buildings laid into each other; and one more building, a tower
// whose bots would leap too flat to clear it.
class LevelValidatorTest : public ::testing::Test {
protected:
    LevelValidatorTest() {
        const auto shipped = GameAssets::DefaultFolder();
        EXPECT_TRUE(shipped.has_value());
        // The copy has to come before the writes below: they need its folders, and copying onto a
        // file that already exists would throw, as no overwrite option is given.
        for (const auto& entry : std::filesystem::directory_iterator(*shipped)) {
            const std::string name = entry.path().filename().string();
            if (name != "examples" && name != "sounds") {
                std::filesystem::copy(entry.path(), assets() / name,
                                      std::filesystem::copy_options::recursive);
            }
        }
        // The first two groups are only 2 apart along z, at 8 and 10, so their buildings run into
        // each other. Moving them apart would take away the overlap the first test looks for.
        Write("templates/pieces/city/broken.json", R"({
  "name": "Broken",
  "components": [
    { "type": "LevelPieceEditor", "_otherSettings": "settings/other", "_debugZoningType": "CITY",
      "_environmentTypes": [ "FLAT", "HOLE", "FLAT" ],
      "_chunks": [
        { "havePowerup": true, "chunk": "templates/chunks/jump_far" },
        { "havePowerup": false, "chunk": "templates/chunks/jump_far_2" },
        { "havePowerup": false, "chunk": "templates/chunks/jump_high" }
      ] }
  ],
  "children": [
    { "name": "Tiles" },
    { "name": "Chunks", "children": [
        { "name": "ObstacleGroup0", "position": [0, 0, 8] },
        { "name": "ObstacleGroup1", "position": [0, 0, 10] },
        { "name": "ObstacleGroup2", "position": [0, 0, 33] }
      ] }
  ]
})");
        // A tower whose bots would leap far too flat to clear it.
        std::string tower = Read("templates/buildings/tower.json");
        // The search needs the exact text of the shipped tower, spacing and numbers included. If
        // that file changes, find returns npos and replace throws, so the fixture can't be built
        // until these pairs are updated.
        for (const auto& [from, to] :
             {std::pair{"\"_botJumpAngleMin\": 21", "\"_botJumpAngleMin\": 6"},
              std::pair{"\"_botJumpAngleMax\": 31", "\"_botJumpAngleMax\": 9"}}) {
            tower.replace(tower.find(from), std::string(from).size(), to);
        }
        // Only the file name differs from the shipped tower; the object inside is still called
        // Tower, so the report tells them apart as tower/Tower and flat_tower/Tower.
        Write("templates/buildings/flat_tower.json", tower);
        // Replaces the shipped list. The entries get ids 0 and 1 in this order, which the report
        // shows as levels 1 and 2.
        Write("settings/levels.json", R"({
  "type": "LevelSettingsBase",
  "levelsData": {
    "customLevelsData": [
      { "comment": "sound", "botAngleDeviation": 14, "botMaxJumpDelay": 0.7,
        "levelPieces": [ "templates/pieces/city/piece_a" ] },
      { "comment": "broken", "botAngleDeviation": 14, "botMaxJumpDelay": 0.7,
        "levelPieces": [ "templates/pieces/city/broken" ] }
    ],
    "generatedLevels": []
  }
})");
    }

    std::filesystem::path assets() const { return folder.path(); }

    std::string Read(const std::string& path) const {
        std::ifstream file(assets() / path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The stream is a temporary, so the file is flushed and closed before this returns. An
    // existing file is emptied first; a missing folder is not created, and the write then fails
    // without an error.
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(assets() / path) << text;
    }

    static Outcome Validate(const std::vector<std::string>& arguments) {
        CapturingLogSink quiet;
        return Outcome::Of(&Launcher::Main, arguments);
    }

    TemporaryFolder folder;
};

TEST_F(LevelValidatorTest, NamesTheBrokenLevelWithItsProblemsAndPassesTheOthers) {
    const Outcome outcome = Validate(
        {"--validate-levels", "--assets", assets().string(), "--races", "1", "--seed", "3"});
    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    // MatchesRegex has to match the whole output, so the pattern is padded at both ends to let
    // other lines stand around this one. Percentages and time are left open, but one race must
    // finish without a death.
    EXPECT_THAT(outcome.out,
                MatchesRegex("(.|\n)*level 1 \\(id 0, CITY\\): ok; finished 1 of 1, died in 0; "
                             "win rate [0-9]+%; lines 0 [0-9]+%, 1 [0-9]+%, 2 "
                             "[0-9]+%; slowest race [0-9.]+ s\n(.|\n)*"));
    EXPECT_THAT(outcome.out, HasSubstr("level 2 (id 1, CITY): FAILS; "));
    EXPECT_THAT(outcome.out, HasSubstr("stands on no ground"));
    // This z depends on where the groups of broken.json are laid, so moving them or the ground
    // before them means updating it.
    EXPECT_THAT(outcome.out,
                HasSubstr("on line 0 at z 49.5 overlaps building JumpFarChunk/Building"));
    EXPECT_THAT(outcome.out, HasSubstr("win rate, levels 1 to 10: "));
    // The leading line break pins the count to the start of its line, so a count such as 11 can't
    // pass as 1.
    EXPECT_THAT(outcome.out, HasSubstr("\n1 level fails: 2 (id 1)\n"));
    EXPECT_THAT(outcome.out, HasSubstr("jump window of tower/Tower: "));
    EXPECT_THAT(outcome.out, HasSubstr("; bot range 21 to 31 inside\n"));
    EXPECT_THAT(outcome.out, HasSubstr("; bot range 6 to 9 falls outside\n"));
    // The count covers the shipped buildings too: another one with its bot range outside its
    // window would make this fail.
    EXPECT_THAT(outcome.out, HasSubstr("\n1 building's bot range falls outside the jump window: "
                                       "flat_tower/Tower\n"));
}

// Neither run passes --seed, so the report has to be repeatable without one.
TEST_F(LevelValidatorTest, TheSameSeedGivesTheSameReport) {
    const std::vector<std::string> arguments = {"--validate-levels", "--assets", assets().string(),
                                                "--races", "1"};
    EXPECT_EQ(Validate(arguments).out, Validate(arguments).out);
}

TEST(LevelValidator, WrongArgumentsPrintItsUsageAndExitTwo) {
    // The three cases are a race count of zero, an option from another mode and an option without
    // its value. The first list spells out its type so that the loop can deduce the type of the
    // other two.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--validate-levels", "--races", "0"},
          {"--validate-levels", "--headless"},
          {"--validate-levels", "--seed"}}) {
        CapturingLogSink quiet;
        const Outcome outcome = Outcome::Of(&Launcher::Main, arguments);
        EXPECT_EQ(outcome.status, 2) << arguments.back();
        EXPECT_THAT(outcome.err, HasSubstr("usage: brickfall --validate-levels"));
        EXPECT_THAT(outcome.out, Not(HasSubstr("level 1")));
    }
}

}  // namespace
}  // namespace brickfall::testing
