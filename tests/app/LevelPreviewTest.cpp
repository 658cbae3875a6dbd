/*
 * Runs the launcher's --dump-level and --screenshot modes from their command lines and checks the
 * exit status and what they print or write. The fixture first fills a temporary folder with the
 * track assets, and Launch adds that folder to the arguments before handing them to
 * Launcher::Main. Good ids must give an exact listing, a repeatable generated level or a picture;
 * ids outside the settings must give status 1 and a message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "tests/support/OffscreenEngine.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TrackAssets.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;

// The launcher over the tiny track assets.
class LevelPreviewTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the folder is there when the assets go in.
    // Google Test makes a new fixture for each test, so each one writes its own assets.
    LevelPreviewTest() { TrackAssets::Write(assets.path()); }

    // Takes the arguments by value, so --assets is appended to this call's copy and the caller's
    // list can be used again.
    Outcome Launch(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--assets", assets.path().string()});
        return Outcome::Of(&Launcher::Main, arguments);
    }

    // Declared before the folder, so it is built first and destroyed last.
    CapturingLogSink quiet;
    TemporaryFolder assets;
};

TEST_F(LevelPreviewTest, DumpLevelPrintsTheLinesTheGridAndEveryPieceTileGroupAndBuilding) {
    const Outcome outcome = Launch({"--dump-level", "0"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "level 0, 2 bot lines\n"
              "line 0 at x 2.00 (the player's)\n"
              "line 1 at x 3.80\n"
              "line 2 at x 0.20\n"
              "grid Player at (0.00, 1.50, 0.00) line 0\n"
              "grid Bot_1 at (1.80, 1.50, 0.00) line 1\n"
              "grid Bot_2 at (-1.80, 1.50, 0.00) line 2\n"
              "grid Bot_3 at (1.80, 1.50, 10.00) line 1\n"
              "grid Bot_4 at (-1.80, 1.50, 10.00) line 2\n"
              "piece Start at (2.00, 0.00, -0.50)\n"
              "  tile Tile at (2.00, 0.00, -0.50) exit (2.00, 0.00, 9.50)\n"
              "  group ObstacleGroup0 at (2.00, 0.00, 0.50) height 0.00, 3 chunks\n"
              "piece A at (2.00, 0.00, 9.50)\n"
              "  tile Tile at (2.00, 0.00, 9.50) exit (2.00, 0.00, 19.50)\n"
              "  tile Tile at (2.00, 0.00, 19.50) exit (2.00, -2.00, 29.50)\n"
              "  tile Tile at (2.00, -2.00, 29.50) exit (2.00, -2.00, 39.50)\n"
              "  group ObstacleGroup0 at (2.00, 0.00, 14.50) height 0.00, 3 chunks\n"
              "    building Building at (2.00, 0.00, 16.50) line 0\n"
              "    building Building at (3.80, 0.00, 16.50) line 1\n"
              "    building Building at (0.20, 0.00, 16.50) line 2\n"
              "  group ObstacleGroup1 at (2.00, 0.00, 24.50) height 0.00, 3 chunks\n"
              "    building Building at (2.00, 0.00, 26.50) line 0\n"
              "    building Building at (3.80, 0.00, 26.50) line 1\n"
              "    building Building at (0.20, 0.00, 26.50) line 2\n"
              "piece B at (2.00, -2.00, 39.50)\n"
              "  tile Tile at (2.00, -2.00, 39.50) exit (2.00, -2.00, 49.50)\n"
              "  group ObstacleGroup0 at (2.00, -2.00, 42.50) height -2.00, 3 chunks\n"
              "    building Building at (2.00, -2.00, 44.50) line 0\n"
              "    building Building at (3.80, -2.00, 44.50) line 1\n"
              "    building Building at (0.20, -2.00, 44.50) line 2\n"
              "piece Finish at (2.00, -2.00, 49.50)\n"
              "  tile Tile at (2.00, -2.00, 49.50) exit (2.00, -2.00, 59.50)\n"
              "  group ObstacleGroup0 at (2.00, -2.00, 53.50) height -2.00, 1 chunk\n"
              "finish line FinishChunk at (2.00, -2.00, 53.50)\n");
}

TEST_F(LevelPreviewTest, GeneratedLevelDumpIsRepeatableWithASeed) {
    const Outcome first = Launch({"--dump-level", "2", "--seed", "11"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Launch({"--dump-level", "2", "--seed", "11"}).out, first.out);
    std::istringstream lines(first.out);
    int pieces = 0;
    for (std::string line; std::getline(lines, line);) {
        // Tiles, groups and buildings are indented in the dump, so they can't match; a match adds
        // true as 1.
        pieces += line.starts_with("piece ");
    }
    EXPECT_EQ(pieces, 9) << "start, seven drawn pieces, finish";
}

TEST_F(LevelPreviewTest, BadLevelIdsSayWhyAndExitNonZero) {
    // 3 is one past the last id and -1 one before the first, so both ends of the range are
    // covered. -1 also shows that a value with a leading dash is read as an id, not as another
    // option.
    for (const auto& [id, message] : std::vector<std::pair<std::string, std::string>>{
             {"3",
              "brickfall: can't lay out level 3: no level with id 3 (the settings have ids "
              "0 to 2)\n"},
             {"-1",
              "brickfall: can't lay out level -1: no level with id -1 (the settings have "
              "ids 0 to 2)\n"}}) {
        // Both modes must refuse the id with the same words on the error stream and nothing on the
        // output.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--dump-level", id},
              std::vector<std::string>{"--screenshot", (assets / "shot.png").string(), "--level",
                                       id, "--size", "8x8", "--data-dir",
                                       (assets / "data").string()}}) {
            OffscreenEngine::KeepDriverLoaded();
            const Outcome outcome = Launch(arguments);
            EXPECT_EQ(outcome.status, 1) << arguments.front() << " " << id;
            EXPECT_EQ(outcome.err, message);
            EXPECT_TRUE(outcome.out.empty());
        }
    }
    // The id has to be refused before a picture is written, so neither screenshot run may leave a
    // file.
    EXPECT_FALSE(std::filesystem::exists(assets / "shot.png"));
    EXPECT_EQ(Launch({"--dump-level", "first"}).status, Launcher::kUsageError);
    EXPECT_THAT(Launch({"--level", "0"}).err, HasSubstr("--level needs --screenshot"));
}

TEST_F(LevelPreviewTest, ScreenshotOfALevelWritesThePictureWithoutTheGameScenes) {
    OffscreenEngine::KeepDriverLoaded();
    const auto picture = assets / "level.png";
    const Outcome outcome =
        Launch({"--screenshot", picture.string(), "--level", "0", "--frames", "2", "--size",
                "36x64", "--data-dir", (assets / "data").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string png = assets.Contents("level.png");
    // A PNG has eight signature bytes, then the header chunk's length and type in four bytes each,
    // the width in bytes 16 to 19 and the height in 20 to 23, highest byte first. Byte 23 is thus
    // the low byte of the height, 64 for 36x64, and this check keeps that index in range.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 64);
}

}  // namespace
}  // namespace brickfall::testing
