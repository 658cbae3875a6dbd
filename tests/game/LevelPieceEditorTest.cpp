/*
 * Lays level pieces from the templates a, b and c and checks where their tiles, chunk groups and
 * chunks end up. The cases set up zone or powerup data first, lay a piece and then read positions
 * back through its transforms. Chunk cases cover the lanes the racing lines use and the bots'
 * start grid that must match them. Tile cases cover chaining, ground offset and group height, and
 * the last ones cover incomplete data, which must be logged while the rest is still laid.
 */
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "data/settings/PowerupSettingsSystem.h"
#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/RacingLines.h"
#include "tests/game/TrackFixture.h"

namespace brickfall::testing {
namespace {

class LevelPieceEditorTest : public TrackFixture {};

// Pairs a line count with the x of the chunks it must give, in child order. The centre chunk comes
// on top of the lines, so 2 lines expect three values.
struct LinesCase {
    int lines;
    std::vector<float> chunkX;
};

class RacingLinesTest : public LevelPieceEditorTest,
                        public ::testing::WithParamInterface<LinesCase> {};

TEST_P(RacingLinesTest, OneChunkPerLineOnALaneOfItsOwnWithStarsOnlyInTheCentre) {
    LevelPieceEditor& piece = LoosePiece("templates/pieces/b", GetParam().lines);
    ASSERT_EQ(piece.myChunkGroups().size(), 1u);
    const Transform& group = piece.myChunkGroups()[0]->transform();
    std::vector<float> chunkX;
    for (int line = 0; line < group.childCount(); ++line) {
        const GameObject& chunk = group.GetChild(line)->gameObject();
        chunkX.push_back(chunk.transform().position().x);
        EXPECT_EQ(chunk.transform().position().z, 3.0f);
        // Child 0 is the centre chunk, the only one whose stars stay on here. The next test turns
        // botsUsePowerups on and expects them on in every lane.
        EXPECT_EQ(chunk.GetComponent<Chunk>()->powerups().front()->activeSelf(), line == 0)
            << "line " << line;
    }
    // Comparing whole vectors checks count and order as well as lanes. The match is exact, which
    // works because 3.6f is exactly twice 1.8f.
    EXPECT_EQ(chunkX, GetParam().chunkX);
}

INSTANTIATE_TEST_SUITE_P(Lines, RacingLinesTest,
                         ::testing::Values(LinesCase{0, {0}}, LinesCase{2, {0, 1.8f, -1.8f}},
                                           LinesCase{3, {0, 1.8f, -1.8f, 3.6f}},
                                           LinesCase{4, {0, 1.8f, -1.8f, 3.6f, -3.6f}}));

TEST_F(LevelPieceEditorTest, WhenTheBotsTakePowerupsEveryLineKeepsItsStars) {
    auto powerups = std::make_shared<PowerupSettingsBase>();
    // The setting has to be in place before LoosePiece, as the chunks are already laid when that
    // call returns.
    powerups->botsUsePowerups = true;
    ServiceLocator::AddSystem<PowerupSettingsSystem>(engine)->settingsBase =
        AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
    LevelPieceEditor& piece = LoosePiece("templates/pieces/b", 3);
    const Transform& group = piece.myChunkGroups()[0]->transform();
    ASSERT_EQ(group.childCount(), 4);
    for (int line = 0; line < group.childCount(); ++line) {
        EXPECT_TRUE(group.GetChild(line)
                        ->gameObject()
                        .GetComponent<Chunk>()
                        ->powerups()
                        .front()
                        ->activeSelf())
            << "line " << line;
    }
}

// Bot b starts on the start grid where the chunks of its line b mod lines + 1 lie, and no
// two bots of a row share a lane, whatever the number of lines.
TEST_F(LevelPieceEditorTest, EveryBotStartsInTheLaneOfItsLinesChunks) {
    for (int lines = 1; lines <= 4; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        LevelPieceEditor& piece = LoosePiece("templates/pieces/b", lines);
        const Transform& group = piece.myChunkGroups()[0]->transform();
        BotSpawningSettingsBase::BotSpawningInfo spawning;
        spawning.maxBotLines = lines;
        spawning.botAmount = 3 * lines;
        std::set<float> firstRow;
        for (int bot = 0; bot < spawning.botAmount; ++bot) {
            const glm::vec3 grid = RacingLines::GridOffset(bot, spawning, 1.8f);
            const int line = RacingLines::LineOfBot(bot, lines);
            // An exact float comparison, so the grid and the chunks must arrive at the same lane
            // value; child 0 is the centre, which makes the line number usable as the child index.
            EXPECT_EQ(grid.x, group.GetChild(line)->position().x) << "bot " << bot;
            if (bot < lines) {
                firstRow.insert(grid.x);
            }
        }
        // The set drops equal values, so two bots of the front row in one lane would leave it
        // smaller than the line count.
        EXPECT_EQ(firstRow.size(), static_cast<std::size_t>(lines));
        EXPECT_FALSE(firstRow.contains(0.0f)) << "a bot stands in the player's lane";
        engine.DestroyImmediate(piece.gameObject());
    }
}

TEST_F(LevelPieceEditorTest, TilesChainThroughTheirExitsAndTheExitIsTheLastTiles) {
    LevelPieceEditor& piece = LoosePiece("templates/pieces/a", 0);
    std::vector<glm::vec3> tiles;
    for (const auto& tile : piece.myEnvironmentTiles()) {
        tiles.push_back(tile->transform().position());
    }
    // Each start is the exit of the tile before: the first tile leads 10 ahead, the second 10
    // ahead and 2 down, and the third ends at z 30, which is the piece's exit.
    EXPECT_EQ(tiles, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}, {0, -2, 20}}));
    EXPECT_EQ(piece.GetExitPos(), glm::vec3(0, -2, 30));
}

TEST_F(LevelPieceEditorTest, GroundOffsetMovesTheTilesAfterTheyAreChained) {
    zoning->zoningData.zoning[0].groundOffset = {0, -0.25f, 1};
    LevelPieceEditor& piece = LoosePiece("templates/pieces/c", 0);
    // Without the offset the exit is (0, -2, 20). The offset counts once for the whole piece;
    // added at each of the two chained tiles it would give (0, -2.5, 22).
    EXPECT_EQ(piece.GetExitPos(), glm::vec3(0, -2.25f, 21));
}

struct HeightCase {
    float groupZ;
    float height;
};

class ChunkHeightTest : public LevelPieceEditorTest,
                        public ::testing::WithParamInterface<HeightCase> {};

// Piece c: a down tile from z 0 (height 0), then a flat one from z 10 (height -2).
TEST_P(ChunkHeightTest, GroupTakesTheHeightOfTheTileItStandsOn) {
    LevelPieceEditor& piece = LoosePiece("templates/pieces/c", 0);
    Transform& group = piece.myChunkGroups()[0]->transform();
    // Height 7 is one that no tile of this piece gives, so a group that still has it afterwards
    // was left alone.
    group.SetPosition({0, 7, GetParam().groupZ});
    piece.AdjustObstacleHeight();
    EXPECT_EQ(group.position(), glm::vec3(0, GetParam().height, GetParam().groupZ));
}

// A tile's far edge belongs to it: z 10 still takes height 0, while 10.01 takes -2. Before the
// first tile, at -0.5, the group keeps its 7; past the last tile's end at z 20 it takes that
// tile's height.
INSTANTIATE_TEST_SUITE_P(Boundaries, ChunkHeightTest,
                         ::testing::Values(HeightCase{-0.5f, 7}, HeightCase{0, 0},
                                           HeightCase{10, 0}, HeightCase{10.01f, -2},
                                           HeightCase{25, -2}));

TEST_F(LevelPieceEditorTest, DesignTimeGroupsAreSpacedFromThePieceItself) {
    // Standing the piece at z 100 tells spacing from the piece apart from spacing from the world
    // origin, which would put the groups at 12 and 24.
    GameObject& piece = Instantiator::Instantiate(*database->LoadTemplate("templates/pieces/a"),
                                                  {0, 0, 100}, glm::quat(1, 0, 0, 0));
    auto* editor = piece.GetComponent<LevelPieceEditor>();
    editor->PlaceObstacles();
    const Transform& groups = *piece.transform().GetChild(LevelPieceEditor::kChunkContainer);
    ASSERT_EQ(groups.childCount(), 2);
    // The wall chunk asks for 12 before the next obstacle.
    EXPECT_EQ(groups.GetChild(0)->gameObject().name(), "ObstacleGroup0");
    EXPECT_EQ(groups.GetChild(0)->position(), glm::vec3(0, 0, 112));
    // The gap adds up from group to group: 100 + 12 = 112, then 112 + 12 = 124.
    EXPECT_EQ(groups.GetChild(1)->position(), glm::vec3(0, 0, 124));
    EXPECT_EQ(groups.GetChild(1)->childCount(), 1);
}

TEST_F(LevelPieceEditorTest, MissingTileShapeIsSkippedWithAnError) {
    zoning->zoningData.zoning[0].downTiles.clear();
    LevelPieceEditor& piece = LoosePiece("templates/pieces/c", 0);
    // Only the down tile is lost; the flat tile after it is still laid.
    EXPECT_EQ(piece.myEnvironmentTiles().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The zone has no environment tile of shape 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The level piece 'C' skips a DOWN tile: the zone "
                             "gives no environment tile template"));
}

TEST_F(LevelPieceEditorTest, MoreGroupsThanChunkEntriesLaysTheListedOnesAndSaysSo) {
    GameObject& piece = Instantiator::Instantiate(*database->LoadTemplate("templates/pieces/b"));
    GameObject& extra = engine.CreateGameObject("ObstacleGroup1");
    // Child 1 is the chunk container, so the extra object becomes a second group for which the
    // piece lists no chunk entry.
    extra.transform().SetParent(piece.transform().GetChild(1));
    piece.GetComponent<LevelPieceEditor>()->GenerateChunks(1);
    // The listed group gets its centre chunk plus one for the single line, while the extra group
    // stays empty.
    EXPECT_EQ(piece.transform().GetChild(1)->GetChild(0)->childCount(), 2);
    EXPECT_EQ(extra.transform().childCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The level piece 'B' has 2 chunk groups but only 1 chunk entries"));
}

TEST_F(LevelPieceEditorTest, PieceWithoutContainersSaysWhatIsMissing) {
    GameObject& bare = engine.CreateGameObject("Bare");
    auto* piece = bare.AddComponent<LevelPieceEditor>();
    piece->PlaceEnvironmentTiles(zone());
    piece->GenerateChunks(2);
    // With no containers both calls return early results instead of failing: a zero exit and a
    // null last chunk, which callers have to check for.
    EXPECT_EQ(piece->GetExitPos(), glm::vec3(0));
    EXPECT_EQ(piece->GetLastChunkInPiece(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The level piece 'Bare' has no tile container (child 0)"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The level piece 'Bare' has no chunk container (child 1)"));
}

TEST_F(LevelPieceEditorTest, ChunkDistanceIsTheFarthestBuildingPlusItsOwnDepth) {
    LevelPieceEditor& piece = LoosePiece("templates/pieces/b", 0);
    auto* chunk = piece.GetLastChunkInPiece();
    ASSERT_NE(chunk, nullptr);
    EXPECT_FLOAT_EQ(chunk->GetChunkDistance(), 2.0f);
    // This is a separate value from the distance above: the gap the chunk asks for before the next
    // obstacle, not the reach of its buildings.
    EXPECT_EQ(chunk->GetDistanceFromNextObstacle(), 12);
}

}  // namespace
}  // namespace brickfall::testing
