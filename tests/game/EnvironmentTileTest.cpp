/*
 * Places a flat tile on a track with a player and a bot at chosen z positions and checks how it
 * switches on, hides and is destroyed, then how it measures its pieces and which of them refuse
 * obstacles near the start grid. The activation tests choose the settings first, build the tile,
 * move the racers by hand and run a frame so that the tile looks at the distances again. The
 * fixture's Ref handles then tell whether the tile still exists.
 */
#include <optional>

#include "engine/core/LifecycleBatch.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/EnvironmentTilePiece.h"
#include "tests/game/TrackFixture.h"

namespace brickfall::testing {
namespace {

constexpr float kTileZ = 100.0f;
// The flat tile's exit lies 10 ahead; racers leave it behind 20 past that.
constexpr float kPassed = kTileZ + 10.0f + EnvironmentTile::kPassedDistance;

// A flat tile at z 100 with a mesh, its player and one bot.
class EnvironmentTileTest : public TrackFixture {
protected:
    // These settings turn the switching and hiding on; the test without optimisation replaces them
    // before it makes its tile.
    void SetUp() override { UseOtherSettings("settings/other_optimised"); }

    EnvironmentTile& NewTile() {
        // Spans both the instantiation and the added mesh, so the mesh is part of the tile before
        // the batch ends.
        LifecycleBatch batch(engine.lifecycle());
        GameObject& tile = Instantiator::Instantiate(
            *database->LoadTemplate("templates/tiles/flat"), {0, 0, kTileZ}, glm::quat(1, 0, 0, 0));
        mesh = Ref<MeshRenderer>(
            tile.transform().Find("Ground")->gameObject().AddComponent<MeshRenderer>());
        // Turns false once the tile is destroyed, which the plain reference returned below cannot
        // show; tests check it before they touch the tile again.
        object = Ref<GameObject>(tile);
        return *tile.GetComponent<EnvironmentTile>();
    }

    EnvironmentTile& TileWithRacers(float playerZ, float botZ) {
        EnvironmentTile& tile = NewTile();
        player = &Racer("Player", playerZ);
        bot = &Racer("Bot_1", botZ);
        tile.SetOwners({player, bot});
        return tile;
    }

    static void MoveTo(CharacterController& racer, float z) {
        racer.transform().SetPosition({0, 0, z});
    }

    // Looks at the first child alone as the sign of whether the tile's contents are on.
    bool ChildrenActive() const {
        return object->transform().GetChild(0)->gameObject().activeSelf();
    }

    Ref<GameObject> object;
    Ref<MeshRenderer> mesh;
    TrackRacer* player = nullptr;
    TrackRacer* bot = nullptr;
};

struct ApproachCase {
    float playerZ;
    float botZ;
    bool active;
};

class TileActivationTest : public EnvironmentTileTest,
                           public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(TileActivationTest, RacerWithinFortyOfTheStartSwitchesTheTileOn) {
    EnvironmentTile& tile = TileWithRacers(GetParam().playerZ, GetParam().botZ);
    Frames(1);
    EXPECT_EQ(tile.isBuildingActive(), GetParam().active);
    EXPECT_EQ(ChildrenActive(), GetParam().active);
    EXPECT_TRUE(object->activeSelf()) << "the tile itself stays on to keep checking";
}

// The tile starts at 100, so 60 is exactly 40 away and still counts, while 59.99 does not. One
// racer is enough: in the third row only the bot is near.
INSTANTIATE_TEST_SUITE_P(Distances, TileActivationTest,
                         ::testing::Values(ApproachCase{60, 0, true},
                                           ApproachCase{59.99f, 0, false},
                                           ApproachCase{0, 60, true},
                                           ApproachCase{59.99f, 59.99f, false}));

TEST_F(EnvironmentTileTest, HiddenWhileABotIsBehindThenDestroyedOnceItPasses) {
    // Both racers start at 60 so that the tile is switched on first; a tile that was never on
    // would not test the hiding.
    EnvironmentTile& tile = TileWithRacers(60, 60);
    Frames(1);
    MoveTo(*player, kPassed + 0.01f);
    // The limit is 130, and standing on it is not yet past it: the player at 130.01 has passed and
    // the bot at 130 has not, so the tile hides but stays.
    MoveTo(*bot, kPassed);
    Frames(1);
    ASSERT_TRUE(object);
    EXPECT_FALSE(tile.isBuildingVisible());
    EXPECT_FALSE(mesh->enabled());
    EXPECT_TRUE(ChildrenActive()) << "hiding keeps the objects and their colliders";
    MoveTo(*bot, kPassed + 0.01f);
    Frames(1);
    // The tile is gone now, so its reference and the mesh must not be used after this.
    EXPECT_FALSE(object);
}

TEST_F(EnvironmentTileTest, PlayerJustAtTheLimitKeepsTheTileShown) {
    EnvironmentTile& tile = TileWithRacers(60, 60);
    Frames(1);
    // The mirror case: the bot at 131 has passed, but hiding depends on the player, who stands
    // exactly on the limit.
    MoveTo(*player, kPassed);
    MoveTo(*bot, kPassed + 1);
    Frames(1);
    ASSERT_TRUE(object);
    EXPECT_TRUE(tile.isBuildingVisible());
}

TEST_F(EnvironmentTileTest, AfterThePlayerEndsTilesNotYetOnStayOff) {
    EnvironmentTile& tile = TileWithRacers(0, 0);
    Frames(1);
    player->SetState(CharacterController::States::END);
    // At 90 both racers are within 40 of the tile's start, so it would switch on if the player had
    // not ended.
    MoveTo(*player, 90);
    MoveTo(*bot, 90);
    Frames(2);
    EXPECT_FALSE(tile.isBuildingActive());
}

TEST_F(EnvironmentTileTest, WithoutOptimisationModeNothingIsEverSwitchedHiddenOrDestroyed) {
    UseOtherSettings("settings/other");
    EnvironmentTile& tile = TileWithRacers(0, 0);
    Frames(1);
    EXPECT_TRUE(ChildrenActive());
    // Tries the activation limit, a point 50 past the passing limit and one far beyond; with the
    // optimisation on, the last two would destroy the tile.
    for (float z : {60.0f, kPassed + 50, 1000.0f}) {
        MoveTo(*player, z);
        MoveTo(*bot, z);
        Frames(1);
        ASSERT_TRUE(object);
        EXPECT_TRUE(ChildrenActive());
        EXPECT_TRUE(tile.isBuildingVisible());
        EXPECT_TRUE(mesh->enabled());
    }
}

TEST_F(EnvironmentTileTest, TilePiecesAndExitMeasureAlongTheTrack) {
    EnvironmentTile& tile = NewTile();
    EXPECT_EQ(tile.GetLocalExit(), glm::vec3(0, 0, 10));
    EXPECT_EQ(tile.GetGlobalExit(), glm::vec3(0, 0, 110));
    // The only sub-part is the ground, centred 5 into the tile.
    EXPECT_FLOAT_EQ(tile.GetZDistanceFromExitToLastTilePiece(), 5.0f);
    // The ground's centre lies at 105, and that is where the lookup begins to find it: 104.9 is
    // still before it and gives null.
    EXPECT_EQ(tile.GetTilePieceForPosition(104.9f), nullptr);
    EXPECT_NE(tile.GetTilePieceForPosition(105.0f), nullptr);
}

// At tile z -15 the sub-part spans -10 to -5, or -15 to 0 once widened, which just touches the row
// at 0; at -15.01 it ends at -0.01 and stays free. At 10 the widened span is 10 to 25 and touches
// the row at 10, while at 10.01 it starts just after it.
struct SpawnRowCase {
    float tileZ;
    bool canPlace;
};

class SpawnRowTest : public EnvironmentTileTest,
                     public ::testing::WithParamInterface<SpawnRowCase> {};

// Four bots on two lines stand in rows at z 0 and 10; sub-parts within 5 of a row close.
TEST_P(SpawnRowTest, SubPartsNearTheStartGridRowsRefuseObstacles) {
    GameObject& tile = Instantiator::Instantiate(*database->LoadTemplate("templates/tiles/flat"),
                                                 {0, 0, GetParam().tileZ}, glm::quat(1, 0, 0, 0));
    auto* environmentTile = tile.GetComponent<EnvironmentTile>();
    BotSpawningSettingsBase::BotSpawningInfo grid;
    grid.botAmount = 4;
    grid.maxBotLines = 2;
    environmentTile->DisableCanPlaceObstacleIfPlayerSpawnPoint({}, grid);
    // A position far past the exit still finds the last sub-part, here the only one, so one number
    // serves for every tile position in the table.
    EXPECT_EQ(environmentTile->GetTilePieceForPosition(1000)->CanPlaceObstacle(),
              GetParam().canPlace);
}

// The sub-part spans from the tile's z + 5 to its exit at the tile's z + 10, widened by 5.
INSTANTIATE_TEST_SUITE_P(Rows, SpawnRowTest,
                         ::testing::Values(SpawnRowCase{-15.01f, true}, SpawnRowCase{-15, false},
                                           SpawnRowCase{10, false}, SpawnRowCase{10.01f, true}));

}  // namespace
}  // namespace brickfall::testing
