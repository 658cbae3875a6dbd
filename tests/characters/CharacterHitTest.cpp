/*
 * Checks what happens to a racer that hits something: the timed knock-down and recovery, the cases
 * that merely slow it, the damage done to the building, waiting for a revive, and being put back
 * after a fall into a hole. The racer first rolls on a flat track to gain speed, then the test
 * calls the hit methods directly instead of waiting for a real collision. Time is then advanced in
 * stretches that end just before or just after an expected change, so the sums of the waits
 * matter.
 */
#include <gtest/gtest.h>

#include "tests/characters/CharacterFixture.h"
#include "world/BuildingController.h"
#include "world/BuildingPiece.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// A racer rolling on a long flat track, and a one-piece building ahead of it.
class CharacterHitTest : public CharacterFixture {
protected:
    TestRacer& RollingRacer(bool player = false) {
        // Long enough that the racer stays on the track through the several seconds a knock-down
        // test lasts.
        GroundSlab(0, -10, 200);
        TestRacer& racer = Racer({0, 0.35f, 0});
        if (player) {
            // Set before the race starts; the tag is what separates the player from a bot in the
            // revive rules.
            racer.gameObject().SetTag("Player");
        }
        // The first wait lets the racer settle on the ground, the second lets it pick up the speed
        // that the hit tests compare against.
        Seconds(0.2f);
        racer.StartRace();
        Seconds(0.2f);
        return racer;
    }

    GameObject& BuildingPieceAt(const glm::vec3& at) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Building");
        root.transform().SetPosition(at);
        // Kept in the fixture so the tests can inspect the building; a second call replaces the
        // pointer.
        building = root.AddComponent<BuildingController>();
        // Raised by half its height, so the cube stands on the track instead of sinking into it.
        GameObject& piece = Box("Piece", at + glm::vec3(0, 0.5f, 0), {1, 1, 1}, Kind::Dynamic);
        piece.SetTag("Obstacle");
        piece.transform().SetParent(&root.transform());
        piece.AddComponent<BuildingPiece>();
        return piece;
    }

    // Counts OnDead.
    void WatchDeaths(TestRacer& racer) {
        // Subscribe before the hit; deaths reported earlier are not counted.
        racer.SubscribeOnDead([this] { ++deaths; });
    }

    BuildingController* building = nullptr;
    int deaths = 0;
};

TEST_F(CharacterHitTest, KnockDownLastsThreeSecondsWithTheDefaultDurations) {
    TestRacer& racer = RollingRacer();
    // Read before the hit, which cuts the velocity at once.
    const float speed = racer.rigidBody()->velocity().z;
    racer.ApplyHit(false, false);
    EXPECT_EQ(racer.state(), States::OBSTACLE_HIT);
    EXPECT_NEAR(racer.rigidBody()->velocity().z, speed * settings->velocityReductionOnHit, 1e-4f);
    // This total is a second longer than the knock-down itself, which the checks below place
    // between 2.8 and 3.1 seconds after the hit.
    EXPECT_FLOAT_EQ(racer.GetTotalTimeInRagdollWhenHit(), 4.0f);

    Seconds(0.5f);  // blending into the ragdoll
    EXPECT_EQ(racer.puppet()->mode(), ActiveRagdoll::Mode::Active);
    EXPECT_TRUE(racer.puppet()->angularLimits());
    // Halfway through the blend the pin weight must lie strictly between its two ends, which shows
    // it is faded and not switched.
    EXPECT_GT(racer.puppet()->pinWeight(), 0.0f);
    EXPECT_LT(racer.puppet()->pinWeight(), 1.0f);
    Seconds(1.0f);  // limp
    EXPECT_EQ(racer.puppet()->pinWeight(), 0.0f);
    EXPECT_EQ(racer.puppet()->muscleWeight(), 0.0f);
    Seconds(1.3f);
    EXPECT_EQ(racer.state(), States::OBSTACLE_HIT);
    // Brings the time since the hit to 3.1 seconds, just past the recovery. From here the ragdoll
    // must be back in its resting setup, or the next knock-down would start from a wrong one.
    Seconds(0.3f);
    EXPECT_EQ(racer.state(), States::ROLLING);
    EXPECT_FALSE(racer.coroutineRunning());
    EXPECT_EQ(racer.puppet()->mode(), ActiveRagdoll::Mode::Kinematic);
    EXPECT_EQ(racer.puppet()->pinWeight(), 1.0f);
    EXPECT_FALSE(racer.puppet()->internalCollisions());
    EXPECT_EQ(racer.rigidBody()->constraints(), RacerBody::kRollConstraints);
}

// The total is the longer of the first and third durations plus the second: 1, 1, 2 gives 2 + 1 =
// 3, while 1, 1, 0.5 gives 1 + 1 = 2 because the blend always runs to its end.
struct DurationCase {
    float toRagdoll, toAnim, inRagdoll;
    float total;  // seconds from the hit back to rolling
};

class KnockDownDurationTest : public CharacterHitTest,
                              public ::testing::WithParamInterface<DurationCase> {};

TEST_P(KnockDownDurationTest, RecoveryStartsOnceTheTimeInRagdollHasPassedSinceTheHit) {
    TestRacer& racer = RollingRacer();
    const DurationCase& durations = GetParam();
    racer.SetRagdollDurations(durations.toRagdoll, durations.toAnim, durations.inRagdoll);
    racer.ApplyHit(false, false);
    // The two checks lie 0.1 seconds either side of the expected moment, so a recovery that is
    // early or late by more than that fails.
    Seconds(durations.total - 0.1f);
    EXPECT_EQ(racer.state(), States::OBSTACLE_HIT);
    Seconds(0.2f);
    EXPECT_EQ(racer.state(), States::ROLLING);
}

// A time in the ragdoll no longer than the blend recovers right after the blend.
INSTANTIATE_TEST_SUITE_P(Durations, KnockDownDurationTest,
                         ::testing::Values(DurationCase{1, 1, 2, 3}, DurationCase{1, 1, 0.5f, 2},
                                           DurationCase{0.5f, 0.5f, 3, 3.5f}));

TEST_F(CharacterHitTest, HitsDuringAKnockDownOnlySlowTheRacer) {
    TestRacer& racer = RollingRacer();
    racer.ApplyHit(false, false);
    Seconds(1.5f);
    // A known speed of 4, so the second hit's halving shows as 2.
    racer.rigidBody()->SetVelocity({0, 0, 4});
    Steps(1);
    racer.ApplyHit(false, false);
    EXPECT_NEAR(racer.rigidBody()->velocity().z, 2.0f, 0.1f);
    // About 3.1 seconds after the first hit. Had the second hit restarted the knock-down, the
    // racer would stay down until about 4.5.
    Seconds(1.6f);  // the first knock-down's schedule still holds
    EXPECT_EQ(racer.state(), States::ROLLING);
}

TEST_F(CharacterHitTest, FinishLineAndInvulnerableHitsNeverKnockDown) {
    TestRacer& racer = RollingRacer();
    const float speed = racer.rigidBody()->velocity().z;
    racer.ApplyHit(false, true);
    EXPECT_EQ(racer.state(), States::ROLLING);
    // A hit with the second flag set still halves the speed, though the racer keeps rolling.
    EXPECT_NEAR(racer.rigidBody()->velocity().z, speed * 0.5f, 1e-4f);
    racer.ApplyHit(true, false);
    EXPECT_EQ(racer.state(), States::ROLLING);
    EXPECT_FALSE(racer.coroutineRunning());
}

TEST_F(CharacterHitTest, RunningIntoABuildingKnocksDownAndBreaksIt) {
    TestRacer& racer = RollingRacer();
    GameObject& piece = BuildingPieceAt({0, 0, 5});
    // Set by hand, as there is no jump trigger here. The hit has to clear it, or the racer would
    // go on acting as if the building were still ahead.
    racer.SetHaveObstacleInFront(true);
    racer.OnObstacleHit(piece, false, false);
    EXPECT_EQ(racer.state(), States::OBSTACLE_HIT);
    EXPECT_FALSE(racer.haveObstacleInFront());
    EXPECT_TRUE(building->isTouched());
    EXPECT_FLOAT_EQ(building->_percentageOfPiecesAffectedByHit,
                    BuildingController::kDefaultShareHit);
}

TEST_F(CharacterHitTest, InvulnerableRacerThrowsTheBuildingAndKeepsItsSpeed) {
    TestRacer& racer = RollingRacer();
    GameObject& piece = BuildingPieceAt({0, 0, 5});
    const float speed = racer.rigidBody()->velocity().z;
    racer.OnObstacleHit(piece, true, false);
    EXPECT_EQ(racer.state(), States::ROLLING);
    EXPECT_NEAR(racer.rigidBody()->velocity().z, speed, 1e-4f);
    EXPECT_TRUE(building->isTouched());
    // An invulnerable racer affects 0.9 of the pieces and throws them up and forward, where an
    // ordinary hit uses the default share.
    EXPECT_FLOAT_EQ(building->_percentageOfPiecesAffectedByHit, 0.9f);
    EXPECT_EQ(building->_forceFactorWhenHit, glm::vec3(0, 20, 10));
}

TEST_F(CharacterHitTest, AFreezeEndsTheKnockDownAtOnceAndBlocksObstacleHits) {
    TestRacer& racer = RollingRacer();
    racer.ApplyHit(false, false);
    Seconds(0.5f);
    // Changes nothing but the state. The knock-down in progress has to notice this by itself on
    // the next step, stop, and restore the ragdoll's weights.
    racer.SetFreezedState();
    Steps(1);
    EXPECT_FALSE(racer.coroutineRunning());
    EXPECT_EQ(racer.puppet()->mode(), ActiveRagdoll::Mode::Kinematic);
    EXPECT_EQ(racer.puppet()->pinWeight(), 1.0f);
    EXPECT_EQ(racer.puppet()->muscleWeight(), 1.0f);
    // Goes beyond the original three second schedule, so a knock-down still running unseen would
    // have set the racer rolling again.
    Seconds(3.0f);
    EXPECT_EQ(racer.state(), States::FREEZED);
    GameObject& piece = BuildingPieceAt({0, 0, 5});
    racer.OnObstacleHit(piece, false, false);
    EXPECT_FALSE(building->isTouched());
    EXPECT_EQ(racer.state(), States::FREEZED);
}

TEST_F(CharacterHitTest, ContactsWithTouchedOrMissingBuildingsAreIgnored) {
    TestRacer& racer = RollingRacer();
    GameObject& piece = BuildingPieceAt({0, 0, 5});
    // A building breaks once; after that its pieces are harmless to a racer.
    building->Touch();
    racer.OnObstacleHit(piece, false, false);
    // A plain box with no building behind it, so the lookup finds nothing and both contact methods
    // have to leave the racer alone.
    GameObject& wall = Box("Wall", {0, 0.5f, 8}, {1, 1, 1});
    racer.OnObstacleHit(wall, false, false);
    racer.CollisionStay(wall);
    EXPECT_EQ(racer.state(), States::ROLLING);
}

TEST_F(CharacterHitTest, PushingAgainstAnUntouchedObstacleBreaksIt) {
    TestRacer& racer = RollingRacer();
    GameObject& piece = BuildingPieceAt({0, 0, 5});
    // Without the obstacle tag a lasting contact is ignored, even though the piece belongs to an
    // untouched building.
    piece.SetTag("Untagged");
    racer.CollisionStay(piece);
    EXPECT_FALSE(building->isTouched());
    piece.SetTag("Obstacle");
    racer.CollisionStay(piece);
    EXPECT_TRUE(building->isTouched());
    // Lasting contact breaks the building but does not knock the racer down, unlike OnObstacleHit.
    EXPECT_EQ(racer.state(), States::ROLLING);
}

struct ReviveCase {
    int level;
    bool player;
    bool waitsForRevive;
};

class ReviveModeTest : public CharacterHitTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveModeTest, FromLevelFourOnlyThePlayerStaysDownUntilRevived) {
    PlayLevel(GetParam().level);
    TestRacer& racer = RollingRacer(GetParam().player);
    WatchDeaths(racer);
    racer.ApplyHit(false, false);
    // A second more than an ordinary knock-down takes, so a racer still down at this point is
    // waiting for the revive.
    Seconds(4.0f);
    EXPECT_EQ(racer.IsRolling(), !GetParam().waitsForRevive);
    EXPECT_EQ(deaths, GetParam().waitsForRevive ? 1 : 0);
    if (GetParam().waitsForRevive) {
        // The knock-down has not ended but is held while the racer lies limp. Revive lets it go
        // on, and 1.1 seconds cover the one second blend back to animation.
        EXPECT_TRUE(racer.coroutineRunning());
        EXPECT_EQ(racer.puppet()->pinWeight(), 0.0f);
        racer.Revive();
        Seconds(1.1f);
        EXPECT_TRUE(racer.IsRolling());
        EXPECT_FALSE(racer.coroutineRunning());
    }
}

// Levels 3 and 4 mark the two sides of the rule for the player; the last case shows that a bot at
// level 4 recovers without a revive.
INSTANTIATE_TEST_SUITE_P(Levels, ReviveModeTest,
                         ::testing::Values(ReviveCase{3, true, false}, ReviveCase{4, true, true},
                                           ReviveCase{9, true, true}, ReviveCase{4, false, false}));

struct HoleCase {
    int level;
    bool player;
    glm::vec3 putBackAt;  // for a hole at (0, -1, 40) and a racer at x = 1.5
};

class HoleRevivalTest : public CharacterHitTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleRevivalTest, RacerReappearsPastTheHoleOnItsOwnLine) {
    PlayLevel(GetParam().level);
    GroundSlab(0, -10, 200);
    TestRacer& racer = Racer({1.5f, 0.35f, 0});
    if (GetParam().player) {
        racer.gameObject().SetTag("Player");
    }
    WatchDeaths(racer);
    Seconds(0.2f);
    racer.StartRace();
    // Raised so that the later check for 0 proves a reset.
    racer.meter().IncreaseOnFire();
    ASSERT_EQ(racer.meter().onFireIndex(), 1);
    GameObject& hole = Box("Hole", {0, -1, 40}, {4, 1, 4});
    hole.GetComponent<Collider>()->SetIsTrigger(true);
    racer.transform().SetPosition({1.5f, -3, 39});
    // The same rule as for knock-downs: the player from level 4 on waits, everyone else is put
    // back within the call.
    const bool waits = GetParam().level > 3 && GetParam().player;
    racer.OnFallingInHole(*hole.GetComponent<Collider>());
    if (waits) {
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(racer.revival().deadFromHole());
        // While waiting, the racer stays where it fell; Revive is what moves it.
        EXPECT_EQ(racer.transform().position(), glm::vec3(1.5f, -3, 39));
        racer.Revive();
    }
    // The height and z come from the hole at (0, -1, 40), the x from the racer. Put back directly:
    // -1 - 3.5 = -4.5 and 40 - 12 = 28. After a revive: -1 + 5 = 4 and 40 + 2.5 = 42.5.
    EXPECT_EQ(racer.transform().position(), GetParam().putBackAt);
    EXPECT_EQ(racer.state(), States::AFTER_FALL_IN_HOLE);
    EXPECT_EQ(racer.meter().onFireIndex(), 0);
    EXPECT_EQ(racer.rigidBody()->velocity(), glm::vec3(0.0f));
}

// Default spawnDistanceFromHoles is (0, -3.5, -12); after a revive: 5 up, 2.5 beyond.
INSTANTIATE_TEST_SUITE_P(Levels, HoleRevivalTest,
                         ::testing::Values(HoleCase{4, false, {1.5f, -4.5f, 28}},
                                           HoleCase{3, true, {1.5f, -4.5f, 28}},
                                           HoleCase{4, true, {1.5f, 4, 42.5f}}));

TEST_F(CharacterHitTest, TheLimpHipsRideAlongOnTheBodysZ) {
    TestRacer& racer = RollingRacer();
    racer.ApplyHit(false, false);
    // Past the one second blend, so the hips are limp and no longer pinned to the animated pose.
    Seconds(1.2f);
    // At this speed the body can cover up to about 0.9 units in the next 0.3 seconds. Hips left
    // behind would therefore miss the 0.1 tolerance clearly.
    racer.rigidBody()->SetVelocity({0, 0, 3});
    Seconds(0.3f);
    ASSERT_EQ(racer.puppet()->pinWeight(), 0.0f);
    EXPECT_NEAR(racer.hips()->position().z, racer.rigidBody()->position().z, 0.1f);
}

}  // namespace
}  // namespace brickfall::testing
