/*
 * Checks a building's life from standing locked, through being touched, to its pieces being
 * knocked, dropped or shrunk away. Most tests build a wall of unit pieces with the fixture's Wall,
 * touch the building directly or through a hitter, and step the engine before reading the bodies.
 * Touching unlocks the pieces, so pushes and falls can be seen only after it. Two parameterized
 * suites cover the arithmetic: how many pieces are picked for a push, and what total push a kind
 * of hitter gives.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "tests/world/BuildingFixture.h"

namespace brickfall::testing {
namespace {

class BuildingControllerTest : public BuildingFixture {
protected:
    // A fixed seed makes the random choices, such as which pieces get pushed, the same on each
    // run.
    void SetUp() override { engine.random().Seed(7); }
};

// With no ground under it, the wall would drop during this second if its pieces were not held
// kinematic. The last piece is the top of the last column, row 3, so it rests at 3 + 0.5.
TEST_F(BuildingControllerTest, StandsLockedWithoutGroundUntilTouched) {
    BuildingController& building = Wall(3, 4);
    Steps(50);
    EXPECT_TRUE(building.isLock());
    EXPECT_FALSE(building.isTouched());
    EXPECT_TRUE(AllKinematic());
    EXPECT_FLOAT_EQ(pieces.back()->transform().position().y, 3.5f);
}

// The root is at z = 10, so moving a piece to z = 12.5 gives 2.5. The distance is worked out when
// locking, hence the second lock after the move.
TEST_F(BuildingControllerTest, ChunkDistanceIsTheFarthestPieceAheadOfTheRoot) {
    BuildingController& building = Wall(1, 2);
    EXPECT_FLOAT_EQ(building.chunkDistance(), 0.0f);
    pieces.back()->transform().SetPosition({0, 1.5f, 12.5f});
    building.LockAndGetChunkDistance();
    EXPECT_FLOAT_EQ(building.chunkDistance(), 2.5f);
}

// The trigger spans z 8 to 9 and the wall's face is at z = 9.5, so the ball unlocks the building
// shortly before it strikes. Without the trigger it would meet kinematic pieces.
TEST_F(BuildingControllerTest, HeavyBallUnlocksBreaksJointsAndKnocksPiecesDown) {
    Ground();
    BuildingController& building = Wall(3, 4);
    JumpTrigger(building);
    const int joints = LiveJoints();
    ThrownBall({0, 2, 0}, {0, 0, 30});
    Steps(100);
    EXPECT_TRUE(building.isTouched());
    EXPECT_FALSE(building.isLock());
    EXPECT_FALSE(AllKinematic());
    EXPECT_LT(LiveJoints(), joints);
    // Pieces are stored column by column, four to a column here, so index 7 is column 1, row 3:
    // the top of the middle column, in line with the ball. It starts at y = 3.5.
    GameObject& struckColumnTop = *pieces[7];
    EXPECT_LT(struckColumnTop.transform().position().y, 3.0f);
}

TEST_F(BuildingControllerTest, PiecesFallingBelowTheWorldAreRemoved) {
    BuildingController& building = Wall(2, 2);
    building.Touch();
    Steps(300);
    EXPECT_EQ(building.transform().childCount(), 0);
}

// The solver can hurl a piece over a strained joint at thousands of metres a second; it is
// slowed at the next frame, keeping its direction, while a piece knocked at a hit's speed
// keeps its own.
TEST_F(BuildingControllerTest, AHurledPieceIsSlowedAndAKnockedOneIsNot) {
    BuildingController& building = Wall(2, 1);
    building.Touch();
    Steps(1);
    Rigidbody& hurled = *pieces[0]->GetComponent<Rigidbody>();
    Rigidbody& knocked = *pieces[1]->GetComponent<Rigidbody>();
    // This speed is 2000 m/s, from 1200 and 1600 at right angles. The allowance of 1 below leaves
    // room for what one step of gravity adds.
    hurled.SetVelocity({0, 1200, 1600});
    knocked.SetVelocity({0, 0, 40});
    Steps(1);
    EXPECT_LE(glm::length(hurled.velocity()), BuildingPiece::kRunawaySpeed + 1.0f);
    EXPECT_GT(hurled.velocity().y, 0.0f) << "its direction is kept";
    EXPECT_GT(glm::length(knocked.velocity()), 35.0f);
}

// Locking again does not clear the touched state, so the second touch is ignored and the lock
// holds.
TEST_F(BuildingControllerTest, SecondTouchDoesNotUnlockAgain) {
    BuildingController& building = Wall(10, 1);
    building.Touch();
    Steps(1);
    building.LockAndGetChunkDistance();
    building.Touch();
    EXPECT_TRUE(building.isLock());
}

TEST_F(BuildingControllerTest, PartnersUnlockTogetherOnceEach) {
    BuildingController& first = Wall(1, 1, {0, 0, 10});
    BuildingController& second = Wall(1, 1, {0, 0, 20});
    // A partner ring: the walk must end where it meets a touched building.
    first.SetPartner(&second);
    second.SetPartner(&first);
    second.Touch();
    EXPECT_FALSE(first.isLock());
    EXPECT_FALSE(second.isLock());
    EXPECT_TRUE(first.isTouched());
}

// The prepare function tells the building what is about to hit it, before the touch. Being a plain
// function pointer, it accepts only lambdas without captures.
struct HitCase {
    const char* hitter;
    void (*prepare)(BuildingController&);
    glm::vec3 momentum;
};

class UnlockPushTest : public BuildingFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UnlockPushTest, TenPiecesGetThePicksTimesTheHittersForce) {
    BuildingController& building = Wall(10, 1);
    Steps(1);
    GetParam().prepare(building);
    building.Touch();
    // Summing over the wall makes the result independent of which pieces were picked. Velocity
    // stands for momentum because the bodies have mass 1, and it is read before another step can
    // add gravity.
    glm::vec3 momentum{0.0f};
    for (GameObject* piece : pieces) {
        momentum += piece->GetComponent<Rigidbody>()->velocity();
    }
    EXPECT_NEAR(glm::length(momentum - GetParam().momentum), 0.0f, 1e-3f) << GetParam().hitter;
}

// With ten pieces, a plain hit picks 2 and the stronger hitters pick 9; the other factor is the
// push on one pick.
INSTANTIATE_TEST_SUITE_P(
    Hitters, UnlockPushTest,
    ::testing::Values(HitCase{"plain", [](BuildingController&) {}, {0, 0, 2 * 15.0f}},
                      HitCase{"on fire",
                              [](BuildingController& b) { b.GoingToBeHitByOnFire(); },
                              {0, 9 * 20.0f, 9 * 10.0f}},
                      HitCase{"boulder",
                              [](BuildingController& b) { b.GoingToBeHitByBoulder(); },
                              {0, 9 * 30.0f, 0}}));

struct PickCase {
    float share;
    int bodies;
    int picks;
};

class ImpulseCountTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(ImpulseCountTest, RoundsHalvesToEven) {
    EXPECT_EQ(BuildingController::ImpulseCount(GetParam().share, GetParam().bodies),
              GetParam().picks);
}

// The exact halves show the rule: 0.5 of 5 is 2.5 and gives 2, while 0.25 of 30 is 7.5 and gives
// 8. Rounding halves up would give 3 for the first.
INSTANTIATE_TEST_SUITE_P(
    Shares, ImpulseCountTest,
    ::testing::Values(PickCase{0.2f, 0, 0}, PickCase{0.9f, 0, 0}, PickCase{0.2f, 1, 0},
                      PickCase{0.5f, 1, 0}, PickCase{0.9f, 1, 1}, PickCase{0.2f, 5, 1},
                      PickCase{0.5f, 5, 2}, PickCase{0.9f, 5, 4}, PickCase{0.3f, 5, 2},
                      PickCase{0.2f, 10, 2}, PickCase{0.9f, 10, 9}, PickCase{0.2f, 30, 6},
                      PickCase{0.5f, 30, 15}, PickCase{0.9f, 30, 27}, PickCase{0.25f, 30, 8}));

TEST_F(BuildingControllerTest, HitterFindsTheBuildingOnTheStruckPiecesParent) {
    BuildingController& building = Wall(1, 1);
    EXPECT_EQ(BuildingController::FindFromStruck(*pieces.front()), &building);
    EXPECT_EQ(BuildingController::FindFromStruck(building.gameObject()), &building);
    GameObject& stray = engine.CreateGameObject("stray");
    EXPECT_EQ(BuildingController::FindFromStruck(stray), nullptr);
}

TEST_F(BuildingControllerTest, HitterTouchesThroughTheRootsOwnPieceWithoutAPush) {
    BuildingController& building = Wall(1, 1);
    GameObject& root = building.gameObject();
    // Gravity is off so that the step before the touch adds no speed and the exact comparison with
    // zero can hold.
    root.AddComponent<Rigidbody>()->SetUseGravity(false);
    root.AddComponent<BuildingPiece>();
    GameObject& hitter = engine.CreateGameObject("hitter");
    Steps(1);
    building.TouchBy(hitter);
    EXPECT_TRUE(building.isTouched());
    EXPECT_EQ(root.GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

// From the hitter to the piece is (0, -4.5, 1). Dropping the height leaves straight along z, and
// the full force of 4 goes that way rather than a share reduced by the slope. The touch itself
// adds nothing, since a plain hit on one body rounds to no picks.
TEST_F(BuildingControllerTest, PieceHitFromAbovePushesOnlySideways) {
    BuildingController& building = Wall(1, 1, {0, 0, 0});
    GameObject& hitter = engine.CreateGameObject("hitter");
    hitter.transform().SetPosition({0, 5, -1});
    Steps(1);
    pieces.front()->GetComponent<BuildingPiece>()->Hit(hitter, 4.0f);
    EXPECT_TRUE(building.isTouched());
    const glm::vec3 velocity = pieces.front()->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 4.0f, 1e-4f);
}

// No ground is made here, because its collider would be found by the engine-wide search at the
// end. The scale is still above 0.9 after 0.4 s and zero by 1.2 s.
TEST_F(BuildingControllerTest, CustomBuildingShrinksAwayAndDropsItsBodies) {
    BuildingController& building = Wall(2, 1);
    building.SetCustomBuilding(true);
    building.Touch();
    Steps(20);
    EXPECT_GT(building.transform().localScale().x, 0.9f);
    Steps(40);
    EXPECT_FLOAT_EQ(building.transform().localScale().x, 0.0f);
    EXPECT_TRUE(engine.FindObjectsOfType<Rigidbody>().empty());
    EXPECT_TRUE(engine.FindObjectsOfType<Collider>().empty());
}

// At a frame of 1/32 s the shrink's timer lands exactly on its end, the frame the scale
// reaches zero; no piece's pose may turn NaN on the way.
TEST_F(BuildingControllerTest, CustomBuildingKeepsItsPiecesFiniteToTheLastFrame) {
    BuildingController& building = Wall(2, 1);
    building.SetCustomBuilding(true);
    // Transforms are collected rather than bodies, since the bodies are removed during the shrink
    // while the positions are still being read.
    std::vector<Transform*> pieces;
    for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) {
        pieces.push_back(&body->transform());
    }
    building.Touch();
    HeadlessDriver driver(engine, 1.0f / 32.0f);
    for (int frame = 0; frame < 40; ++frame) {
        driver.RunFrames(1);
        for (const Transform* piece : pieces) {
            const glm::vec3 at = piece->position();
            // One check covers the three coordinates, as a NaN or infinity in one of them makes
            // the sum non-finite.
            ASSERT_TRUE(std::isfinite(at.x + at.y + at.z)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(engine.FindObjectsOfType<Rigidbody>().empty());
}

}  // namespace
}  // namespace brickfall::testing
