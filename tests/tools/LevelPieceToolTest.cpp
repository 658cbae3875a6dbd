
/*
 * Drives the level piece command-line tool against track assets written into a temporary folder.
 * Run puts the folder in front of the arguments, calls the tool's Main and returns its status,
 * output and error text as an Outcome, while Stored reads a piece back from disk. Layout commands
 * are judged by the printed placement and an untouched template, reset commands by the JSON they
 * leave in the file, and bad input by status and message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/CapturingLogSink.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TrackAssets.h"
#include "tools/LevelPieceTool.h"

namespace brickfall {
namespace {

using ::testing::HasSubstr;

using testing::Outcome;

// Piece b as an editor would save it mid-work: a tile and a chunk still in the file.
constexpr const char* kWorkedPiece = R"({ "name": "Worked", "components": [
    { "type": "LevelPieceEditor", "_environmentTypes": ["FLAT"],
      "_chunks": [ { "chunk": "templates/chunks/wall" } ] } ],
  "children": [
    { "name": "Tiles", "children": [ { "instance": "templates/tiles/flat" } ] },
    { "name": "Chunks", "children": [ { "name": "ObstacleGroup0", "position": [0, 0, 3],
        "children": [ { "instance": "templates/chunks/wall" } ] } ] } ] })";

class LevelPieceToolTest : public ::testing::Test {
protected:
    // TrackAssets goes first because it creates templates/pieces; Put into a missing folder would
    // throw.
    LevelPieceToolTest() {
        TrackAssets::Write(assets.path());
        assets.Put("templates/pieces/worked.json", kWorkedPiece);
    }

    // Takes a copy, since the folder is inserted in front and callers still use their own list in
    // failure messages.
    Outcome Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), assets.path().string());
        return Outcome::Of(&LevelPieceTool::Main, arguments);
    }

    nlohmann::json Stored(const std::string& piece) const {
        return nlohmann::json::parse(assets.Contents("templates/pieces/" + piece + ".json"));
    }

    CapturingLogSink log;
    TemporaryFolder assets;
};

struct LayoutCase {
    const char* piece;
    const char* command;
    const char* printed;
};

class LayoutCommandTest : public LevelPieceToolTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCommandTest, PrintsWhatWasPlacedAndLeavesTheTemplateAlone) {
    const nlohmann::json before = Stored(GetParam().piece);
    const Outcome outcome =
        Run({std::string("templates/pieces/") + GetParam().piece, GetParam().command});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, GetParam().printed);
    EXPECT_EQ(Stored(GetParam().piece), before);
}

// For c with place-all, the down tile starts at the origin and exits at (0, -2, 10), where the
// flat tile starts and runs to z 20. The wall's spacing of 12 puts the group on that second tile,
// hence height -2, and the building 2 further on at z 14. For a with place-obstacles, no tiles are
// listed and both groups stay at height 0, though with a's tiles z 24 would lie on the lowered
// third tile. The worked piece keeps its stored z 3, so its building is at 5.
INSTANTIATE_TEST_SUITE_P(
    Commands, LayoutCommandTest,
    ::testing::Values(
        // Tiles from the zone, then groups spaced by the chunk's own 12 from the origin.
        LayoutCase{"c", "place-all",
                   "piece C at (0.00, 0.00, 0.00)\n"
                   "  tile Tile at (0.00, 0.00, 0.00) exit (0.00, -2.00, 10.00)\n"
                   "  tile Tile at (0.00, -2.00, 10.00) exit (0.00, -2.00, 20.00)\n"
                   "  group ObstacleGroup0 at (0.00, -2.00, 12.00) height -2.00, 1 chunk\n"
                   "    building Building at (0.00, -2.00, 14.00) line 0\n"},
        LayoutCase{"a", "place-obstacles",
                   "piece A at (0.00, 0.00, 0.00)\n"
                   "  group ObstacleGroup0 at (0.00, 0.00, 12.00) height 0.00, 1 chunk\n"
                   "    building Building at (0.00, 0.00, 14.00) line 0\n"
                   "  group ObstacleGroup1 at (0.00, 0.00, 24.00) height 0.00, 1 chunk\n"
                   "    building Building at (0.00, 0.00, 26.00) line 0\n"},
        // The groups where the template keeps them, centre chunks only.
        LayoutCase{"c", "place-current",
                   "piece C at (0.00, 0.00, 0.00)\n"
                   "  tile Tile at (0.00, 0.00, 0.00) exit (0.00, -2.00, 10.00)\n"
                   "  tile Tile at (0.00, -2.00, 10.00) exit (0.00, -2.00, 20.00)\n"
                   "  group ObstacleGroup0 at (0.00, -2.00, 12.00) height -2.00, 1 chunk\n"
                   "    building Building at (0.00, -2.00, 14.00) line 0\n"},
        LayoutCase{"worked", "adjust-heights",
                   "piece Worked at (0.00, 0.00, 0.00)\n"
                   "  tile Tile at (0.00, 0.00, 0.00) exit (0.00, 0.00, 10.00)\n"
                   "  group ObstacleGroup0 at (0.00, 0.00, 3.00) height 0.00, 1 chunk\n"
                   "    building Building at (0.00, 0.00, 5.00) line 0\n"}));

// The flags say whether a children key is left in the Tiles container, in the Chunks container and
// in its first group. chunksKept is read only when groupsKept is true.
struct ResetCase {
    const char* command;
    bool tilesKept;
    bool groupsKept;
    bool chunksKept;
};

class ResetCommandTest : public LevelPieceToolTest,
                         public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetCommandTest, RemovesWhatItResetsFromTheTemplateFile) {
    const Outcome outcome = Run({"templates/pieces/worked", GetParam().command});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("wrote "));
    const nlohmann::json stored = Stored("worked");
    const nlohmann::json& tiles = stored["children"][0];
    const nlohmann::json& chunks = stored["children"][1];
    // An emptied container is expected to lose the key itself, not to keep an empty array.
    EXPECT_EQ(tiles.contains("children"), GetParam().tilesKept);
    ASSERT_EQ(chunks.contains("children"), GetParam().groupsKept);
    if (GetParam().groupsKept) {
        EXPECT_EQ(chunks["children"][0]["position"], nlohmann::json::parse("[0, 0, 3]"));
        EXPECT_EQ(chunks["children"][0].contains("children"), GetParam().chunksKept);
    }
    // The component's _environmentTypes and _chunks are what things are placed from again, so no
    // reset may alter them.
    EXPECT_EQ(stored["components"], nlohmann::json::parse(kWorkedPiece)["components"]);
}

// prepare-for-release sits between the others: the tiles and the group's chunks go, but the group
// itself stays at z 3. reset-chunks drops the groups as well.
INSTANTIATE_TEST_SUITE_P(Commands, ResetCommandTest,
                         ::testing::Values(ResetCase{"prepare-for-release", false, true, false},
                                           ResetCase{"reset-all", false, false, false},
                                           ResetCase{"reset-environment", false, true, true},
                                           ResetCase{"reset-chunks", true, false, false}));

// Holds because release removes only what place-current can rebuild: tiles from _environmentTypes
// and chunks from _chunks, placed at the group position that is kept.
TEST_F(LevelPieceToolTest, ReleasedTemplateLaysOutAsBefore) {
    const std::string before = Run({"templates/pieces/worked", "place-current"}).out;
    ASSERT_EQ(Run({"templates/pieces/worked", "prepare-for-release"}).status, 0);
    EXPECT_EQ(Run({"templates/pieces/worked", "place-current"}).out, before);
}

// In turn: no command, an unknown command, an unknown zone, --zone without a value and an empty
// piece path.
TEST_F(LevelPieceToolTest, WrongCommandLinesPrintUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"templates/pieces/a"},
          {"templates/pieces/a", "place-everything"},
          {"templates/pieces/a", "place-all", "--zone", "MOON"},
          {"templates/pieces/a", "place-all", "--zone"},
          {"", "place-all"}}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, LevelPieceTool::kUsageError) << arguments.back();
        EXPECT_THAT(outcome.err, HasSubstr("usage: level_piece"));
    }
}

// A new user learns what was wrong, not only the usage.
TEST_F(LevelPieceToolTest, AWrongCommandZoneOrSeedSaysWhichBeforeTheUsage) {
    // Each reason is a prefix of the error text. The zone case stops at the opening of its list,
    // so new zones don't break it, while the command case spells out the whole list and must be
    // extended with each new command.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"templates/pieces/a", "place-everything"},
         "level_piece: unknown command 'place-everything' (one of adjust-heights, place-all, "
         "place-current, place-obstacles, prepare-for-release, reset-all, reset-chunks, "
         "reset-environment)\n"},
        {{"templates/pieces/a", "place-all", "--zone", "MOON"},
         "level_piece: unknown zone 'MOON' (one of "},
        {{"templates/pieces/a", "place-all", "--seed", "x1"},
         "level_piece: --seed can't take 'x1'\n"},
        {{"templates/pieces/a", "place-all", "--size", "2"},
         "level_piece: unknown argument '--size'\n"},
    };
    for (const auto& [arguments, reason] : cases) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, LevelPieceTool::kUsageError) << reason;
        EXPECT_THAT(outcome.err, ::testing::StartsWith(reason));
        EXPECT_THAT(outcome.err, HasSubstr("usage: level_piece"));
    }
}

TEST_F(LevelPieceToolTest, ASeedMakesTheLayoutRepeatable) {
    const auto layout = [&](const char* seed) {
        return Run({"templates/pieces/a", "place-all", "--zone", "CITY", "--seed", seed}).out;
    };
    const std::string first = layout("11");
    // Guards the comparison below: two failed runs with empty output would also be equal.
    ASSERT_THAT(first, HasSubstr("chunk"));
    EXPECT_EQ(layout("11"), first);
}

// A released piece has nothing left to remove: its file, as the designer formatted it, stays.
TEST_F(LevelPieceToolTest, ReleasingAReleasedPieceLeavesItsFileAlone) {
    // Raw text, because parsed JSON would hide a change of formatting in the file.
    const std::string released = assets.Contents("templates/pieces/a.json");
    const Outcome outcome = Run({"templates/pieces/a", "prepare-for-release"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("unchanged "));
    EXPECT_EQ(assets.Contents("templates/pieces/a.json"), released);
}

// The first path has no file, and the second loads but is a tile, not a piece.
TEST_F(LevelPieceToolTest, TemplatesThatAreNoPiecesAndMissingZonesFail) {
    Outcome outcome = Run({"templates/pieces/none", "place-all"});
    EXPECT_EQ(outcome.status, LevelPieceTool::kFailed);
    EXPECT_EQ(outcome.err, "level_piece: can't load the template 'templates/pieces/none'\n");
    outcome = Run({"templates/tiles/flat", "reset-all"});
    EXPECT_EQ(outcome.status, LevelPieceTool::kFailed);
    EXPECT_EQ(outcome.err,
              "level_piece: 'templates/tiles/flat' has no LevelPieceEditor with a tile and a chunk "
              "container on its root\n");
    // DESERT is a zone type the tool knows but this folder's zoning lacks, so the run fails,
    // whereas the unknown MOON is a usage error. The reason is looked for in the log.
    outcome = Run({"templates/pieces/a", "place-all", "--zone", "DESERT"});
    EXPECT_EQ(outcome.status, LevelPieceTool::kFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The zoning settings have no zone of type DESERT"));
}

}  // namespace
}  // namespace brickfall
