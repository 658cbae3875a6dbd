/*
 * Checks how a racer rolls, jumps, falls, lands, settles on the track and is placed at the podium.
 * A test usually lays ground slabs, spawns a racer, then either calls the movement methods
 * directly or lets the engine step and reads back state, velocity and capsule shape. Where one
 * method's effect is measured, gravity and sometimes the capsule are switched off so that nothing
 * else moves the body. Tests that need a rolling or airborne racer call StartRace first, because a
 * new racer sits in START.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/characters/CharacterFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

class CharacterMovementTest : public CharacterFixture {};

struct JumpCase {
    // Tilt in degrees as passed to ForceRotation; the sign matters, since -40 is refused while 40
    // is accepted.
    float angle;
    bool accepted;
};

class JumpAngleTest : public CharacterFixture, public ::testing::WithParamInterface<JumpCase> {};

// The shipped range is 5..75 degrees, both ends included.
TEST_P(JumpAngleTest, OnlyTiltsWithinTheClosedRangeTakeOff) {
    GroundSlab(0, -10, 10);
    TestRacer& racer = Racer({0, 0.35f, 0});
    Steps(1);
    // Takes the racer out of START, so a refused jump must leave it in ROLLING.
    racer.StartRace();
    racer.ForceRotation(GetParam().angle);
    // Read after the step, so it holds whatever speed the body already has; a refused jump must
    // leave it exactly as it was.
    const glm::vec3 before = racer.rigidBody()->velocity();
    ASSERT_EQ(racer.DoJump(), GetParam().accepted);
    const glm::vec3 velocity = racer.rigidBody()->velocity();
    if (GetParam().accepted) {
        // The tilt is measured from the vertical: at 40 degrees about 0.77 of jumpForce goes up
        // and 0.64 forward, at 75 degrees about 0.26 up and 0.97 forward.
        const float radians = glm::radians(GetParam().angle);
        EXPECT_EQ(racer.state(), States::JUMPING);
        EXPECT_NEAR(velocity.y, std::cos(radians) * settings->jumpForce, 1e-3f);
        EXPECT_NEAR(velocity.z, std::sin(radians) * settings->jumpForce, 1e-3f);
    } else {
        EXPECT_EQ(racer.state(), States::ROLLING);
        EXPECT_EQ(velocity, before);
    }
}

// 4 and 76 lie one degree outside the range on either side, and -40 makes sure the sign is not
// dropped before the comparison.
INSTANTIATE_TEST_SUITE_P(RangeEnds, JumpAngleTest,
                         ::testing::Values(JumpCase{4, false}, JumpCase{5, true},
                                           JumpCase{40, true}, JumpCase{75, true},
                                           JumpCase{76, false}, JumpCase{-40, false}));

// The angle has to come back signed: a tilt of -30 must read as -30 and not as 330, or the range
// check in DoJump would work on the wrong number.
TEST_F(CharacterMovementTest, JumpAngleReadsTheTiltAboutX) {
    TestRacer& racer = Racer({0, 1, 0}, {.gravity = false});
    for (const float angle : {-30.0f, 0.0f, 12.5f, 75.0f}) {
        racer.ForceRotation(angle);
        EXPECT_NEAR(racer.GetJumpAngle(), angle, 1e-3f);
    }
}

struct FallCase {
    const char* name;
    float groundUnderHere;  // how far below the root the ground under it lies; < 0: none
    float groundAhead;      // the same one unit ahead
    bool falls;
};

class FallProbeTest : public CharacterFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallProbeTest, FallsOnlyWhenBothProbesLoseTheGround) {
    const FallCase& fall = GetParam();
    constexpr float kRootY = 5.0f;
    // Separate slabs under the two probe points (z = 0 and z = 1).
    if (fall.groundUnderHere >= 0) {
        // A groundUnderHere of 1.9 puts the slab at height 3.1. The slabs end at z = 0.3 and begin
        // at z = 0.7, so neither probe can find the other one's ground.
        GroundSlab(kRootY - fall.groundUnderHere, -0.3f, 0.3f);
    }
    if (fall.groundAhead >= 0) {
        GroundSlab(kRootY - fall.groundAhead, 0.7f, 1.3f);
    }
    // Without capsule and gravity the root stays at exactly kRootY during the step, which keeps
    // the distances in the cases true.
    TestRacer& racer = Racer({0, kRootY, 0}, {.capsule = false, .gravity = false});
    Steps(1);
    EXPECT_EQ(racer.CheckIfFalling(), fall.falls);
}

// Ground 2.0 below still counts and ground 2.1 below does not, which pins the reach of the probes.
// One probe finding ground is enough to prevent a fall.
INSTANTIATE_TEST_SUITE_P(Probes, FallProbeTest,
                         ::testing::Values(FallCase{"BothNear", 0.5f, 0.5f, false},
                                           FallCase{"OnlyHere", 1.9f, -1, false},
                                           FallCase{"OnlyAhead", -1, 2.0f, false},
                                           FallCase{"BothBeyondTwo", 2.1f, 3.0f, true},
                                           FallCase{"NoneAtAll", -1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMovementTest, RollingOffAnEdgeFallsAndLandsBackIntoTheRoll) {
    GroundSlab(0, -5, 3);
    // The lower slab lies 3 units down, beyond the reach of the fall probes, so passing the edge
    // at z = 3 must start a fall.
    GroundSlab(-3, 3, 40);
    TestRacer& racer = Racer({0, 0.35f, 0});
    Steps(1);
    racer.StartRace();
    // A fall shares the JUMPING state with a jump; isFalling is what tells them apart. The limit
    // of 200 steps ends the wait if the fall never comes.
    ASSERT_TRUE(HeadlessDriver(engine, kStep).RunUntil([&] { return racer.isFalling(); }, 200));
    EXPECT_EQ(racer.state(), States::JUMPING);
    ASSERT_TRUE(HeadlessDriver(engine, kStep).RunUntil([&] { return racer.IsRolling(); }, 200));
    EXPECT_FALSE(racer.isFalling());
    // The root started at 0.35, so a height under -2 proves the landing was on the lower slab.
    EXPECT_LT(racer.transform().position().y, -2.0f);
    // The capsule never took the jump shape: a fall is not a jump.
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->radius(), settings->rollCapsuleRadius);
}

TEST_F(CharacterMovementTest, RollKeepsTheLaneAndMovesBySpeedTimesStep) {
    GroundSlab(0, -5, 100);
    TestRacer& racer = Racer({2, 0.35f, 0});
    Steps(5);
    racer.StartRace();
    // Adds a sideways speed of 3 and wipes the forward speed, so the roll has to cancel the one
    // and rebuild the other. The tight tolerance on x means the racer may not drift out of its
    // lane in the meantime.
    racer.rigidBody()->SetVelocity({3, 0, 0});
    Steps(10);
    const glm::vec3 velocity = racer.rigidBody()->velocity();
    EXPECT_NEAR(racer.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 150.0f * kStep, 0.1f);  // less one step of ground friction
}

struct LandingCase {
    float airborneZ;
    float landedZ;
};

class LandingTest : public CharacterFixture, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, LandingRestoresTheLastAirborneVelocityWithoutGoingBackwards) {
    TestRacer& racer = Racer({0, 3, 0}, {.gravity = false});
    Steps(1);
    racer.StartRace();
    racer.DoFall();
    racer.rigidBody()->SetVelocity({0, -2, GetParam().airborneZ});
    // UpdateJump has to run while the body still has its airborne velocity, because that is what
    // OnGroundHit gives back. Zeroing the body afterwards stands for the contact, so a result of
    // -2 in y can only come from the remembered value.
    racer.UpdateJump();
    racer.rigidBody()->SetVelocity({0, 0, 0});  // the contact stopped the body
    racer.OnGroundHit(false);
    EXPECT_EQ(racer.state(), States::ROLLING);
    EXPECT_FALSE(racer.isFalling());
    const glm::vec3 velocity = racer.rigidBody()->velocity();
    EXPECT_FLOAT_EQ(velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(velocity.z, GetParam().landedZ);
}

// A forward speed of 4 survives the landing, while -3 is raised to 0 so that the racer does not
// roll back.
INSTANTIATE_TEST_SUITE_P(ForwardAndBack, LandingTest,
                         ::testing::Values(LandingCase{4.0f, 4.0f}, LandingCase{-3.0f, 0.0f},
                                           LandingCase{0.0f, 0.0f}));

// A racer in START must not be treated as landing: that would switch it to ROLLING and replace its
// velocity, so the forward speed of 5 has to survive.
TEST_F(CharacterMovementTest, GroundContactOutsideAJumpOnlyClearsFalling) {
    TestRacer& racer = Racer({0, 3, 0}, {.gravity = false});
    Steps(1);
    racer.rigidBody()->SetVelocity({0, 0, 5});
    racer.OnGroundHit(false);
    EXPECT_EQ(racer.state(), States::START);
    EXPECT_FLOAT_EQ(racer.rigidBody()->velocity().z, 5.0f);
}

struct AttachCase {
    float height;
    // Height half a second after Init. Starting from 3 and from 99 both end at 0.2, so the final
    // clearance does not depend on the distance covered.
    float restingHeight;
};

class AttachToGroundTest : public CharacterFixture,
                           public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachToGroundTest, PlacedRacerIsPutJustAboveTheTrack) {
    GroundSlab(0, -10, 10);
    TestRacer& racer = Racer({1, GetParam().height, 0}, {.capsule = false, .gravity = false});
    // Init starts the sequence that looks for the ground; with gravity and capsule off, nothing
    // else can change the height.
    racer.Init({1, GetParam().height, 0}, nullptr);
    Seconds(0.5f);
    EXPECT_NEAR(racer.transform().position().y, GetParam().restingHeight, 1e-4f);
}

// 0.05 above is left alone, 3 above is moved down by 2.8, with no ground below in reach
// nothing happens.
INSTANTIATE_TEST_SUITE_P(Distances, AttachToGroundTest,
                         ::testing::Values(AttachCase{0.05f, 0.05f}, AttachCase{3.0f, 0.2f},
                                           AttachCase{99.0f, 0.2f}));

TEST_F(CharacterMovementTest, AttachingGivesUpAfterItsDeadline) {
    TestRacer& racer = Racer({0, 4, 0}, {.capsule = false, .gravity = false});
    racer.Init({0, 4, 0}, nullptr);
    // No ground exists during these 1.2 seconds, so the sequence runs out of time. If it were
    // still alive, the slab added next would pull the racer down from 4.
    Seconds(1.2f);
    GroundSlab(0, -10, 10);  // too late: the sequence has ended
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(racer.transform().position().y, 4.0f);
}

TEST_F(CharacterMovementTest, JumpShapeWaitsUntilTheAirAroundIsClearOfGround) {
    GroundSlab(0, -10, 10);
    TestRacer& racer = Racer({0, 0.5f, 0}, {.gravity = false});
    Steps(1);
    racer.StartRace();
    // Sets the small shape as a known starting point, so the first radius check shows that
    // GrowCollider changed nothing.
    racer.SetRollCollider();
    racer.ForceRotation(40);
    ASSERT_TRUE(racer.DoJump());
    // The tilt of 40 was needed only for DoJump to accept; the fit is then tested with an upright
    // capsule.
    racer.ForceRotation(0);
    racer.GrowCollider();  // the capsule's lower end reaches into the ground
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->radius(), settings->rollCapsuleRadius);
    racer.transform().SetPosition({0, 1.5f, 0});
    // A refused growth is not final: the next call tries again and must see the new position,
    // although no step has run in between.
    racer.GrowCollider();
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->radius(), settings->jumpCapsuleRadius);
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->height(), settings->jumpCapsuleHeight);
    EXPECT_EQ(racer.capsuleCollider()->center(), settings->jumpCapsuleOffset);
}

// A leap that comes to rest on something that is not the ground (a roof piece, a ledge) sees
// no ground contact; standing still there a while counts as the landing. Moving through the
// air, however slowly, never does.
TEST_F(CharacterMovementTest, ALeapStandingStillOffTheGroundLandsAfterAWhile) {
    TestRacer& racer = Racer({0, 3, 0}, {.gravity = false});
    Steps(1);
    racer.StartRace();
    racer.DoFall();
    // Calls UpdateJump once per fixed step of time without stepping the engine, and sets the
    // velocity anew each time, so time passes while the racer stays in place.
    const auto airborneFor = [&](float seconds, const glm::vec3& velocity) {
        for (float t = 0.0f; t < seconds; t += engine.time().fixedDeltaTime()) {
            racer.rigidBody()->SetVelocity(velocity);
            racer.UpdateJump();
        }
    };
    airborneFor(5.0f, {0, 0, 0.5f});
    EXPECT_EQ(racer.state(), States::JUMPING) << "a slow flight is still a flight";
    // Standing time adds up over both calls: 2.0 seconds are too few, 2.6 are enough. The 5
    // seconds of slow flight before must not count, or the racer would land here already.
    airborneFor(2.0f, {0, 0, 0});
    EXPECT_EQ(racer.state(), States::JUMPING) << "not still for long enough";
    airborneFor(0.6f, {0, 0, 0});
    EXPECT_EQ(racer.state(), States::ROLLING);
}

TEST_F(CharacterMovementTest, AJumpTakesTheJumpShapeInFlightAndTheRollShapeOnLanding) {
    GroundSlab(0, -10, 40);
    TestRacer& racer = Racer({0, 0.35f, 0});
    Seconds(0.5f);
    racer.StartRace();
    racer.ForceRotation(30);
    ASSERT_TRUE(racer.DoJump());
    // The shape changes some steps after takeoff, once the ground is clear, hence the wait instead
    // of an immediate check.
    ASSERT_TRUE(
        HeadlessDriver(engine, kStep)
            .RunUntil(
                [&] { return racer.capsuleCollider()->radius() == settings->jumpCapsuleRadius; },
                100));
    EXPECT_EQ(racer.state(), States::JUMPING);
    ASSERT_TRUE(HeadlessDriver(engine, kStep).RunUntil([&] { return racer.IsRolling(); }, 200));
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->radius(), settings->rollCapsuleRadius);
    EXPECT_GT(racer.transform().position().z, 1.0f);
}

TEST_F(CharacterMovementTest, WithoutItsSettingsARacerSaysSoAndStaysPut) {
    // The settings must be gone before the racer is spawned, since the error is expected in the
    // log right after that.
    ServiceLocator::RemoveSystem<OtherSettingsSystem>(engine);
    GroundSlab(0, -10, 10);
    TestRacer& racer = Racer({0, 0.35f, 0});
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "CharacterController: no OtherSettingsBase; the character cannot move"));
    racer.Init({0, 0.35f, 0}, nullptr);
    racer.StartRace();
    // A tilt of 30 would normally be accepted, so the refusal below is due to the missing
    // settings.
    racer.ForceRotation(30);
    EXPECT_FALSE(racer.DoJump());
    racer.ApplyHit(false, false);
    Seconds(4.0f);
    EXPECT_TRUE(racer.IsRolling());
}

TEST_F(CharacterMovementTest, StartPositionBelowTheFloorIsLiftedBack) {
    TestRacer& racer = Racer({3, -1.5f, 7}, {.capsule = false, .gravity = false});
    // Only the height is corrected, from -1.5 to 1.5; x and z keep the values given.
    Steps(1);
    EXPECT_EQ(racer.transform().position(), glm::vec3(3, 1.5f, 7));
}

TEST_F(CharacterMovementTest, InitResetsTheRaceForANewLevel) {
    TestRacer& racer = Racer({0, 1, 0}, {.gravity = false});
    // The finishing place and the tilt are set first so that Init has something to reset.
    racer.SetRacePosition(2, false);
    racer.ForceRotation(30);
    racer.Init({4, 1, 9}, nullptr);
    EXPECT_EQ(racer.racePosition(), CharacterController::kNotFinished);
    EXPECT_EQ(racer.state(), States::START);
    EXPECT_EQ(racer.transform().position(), glm::vec3(4, 1, 9));
    EXPECT_NEAR(racer.GetJumpAngle(), 0.0f, 1e-4f);
}

TEST_F(CharacterMovementTest, FrontOfPodiumIsAColumnTwoUnitsApart) {
    const glm::vec3 podium{0, 2, 300};
    for (const int offset : {0, 1, 2}) {
        TestRacer& racer = Racer({0, 1, 0}, {.gravity = false});
        racer.TeleportToFrontOfPodium(offset, podium);
        const glm::vec3 at = racer.transform().position();
        // With the podium at z = 300, offsets 0, 1 and 2 give 274, 272 and 270. Sideways the racer
        // may stand up to one unit off the centre.
        EXPECT_FLOAT_EQ(at.z, podium.z - 26.0f - 2.0f * offset);
        EXPECT_FLOAT_EQ(at.y, podium.y);
        EXPECT_LE(std::abs(at.x - podium.x), 1.0f);
        EXPECT_EQ(racer.racePosition(), CharacterController::kInFrontOfPodium);
        EXPECT_TRUE(racer.IsRolling());
    }
}

TEST_F(CharacterMovementTest, PodiumLiftsTurnsAndFreezesTheRacer) {
    // Gravity stays on here, so keeping a height of 2.7 (podium height 2 plus 0.7) over the later
    // steps depends on the frozen constraints.
    TestRacer& racer = Racer({0, 1, 0});
    Steps(1);
    racer.StartRace();
    racer.GoToPodium({1, 2, 300});
    EXPECT_TRUE(racer.IsInEnd());
    EXPECT_EQ(racer.transform().position(), glm::vec3(1, 2.7f, 300));
    EXPECT_NEAR(racer.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(racer.rigidBody()->constraints(), FreezeAll);
    Steps(20);
    EXPECT_NEAR(racer.transform().position().y, 2.7f, 1e-5f);
}

TEST_F(CharacterMovementTest, LastJumpGoesLimpAndFreezesAfterASecond) {
    GroundSlab(0, -10, 40);
    TestRacer& racer = Racer({0, 0.35f, 0});
    Seconds(0.5f);
    racer.StartRace();
    racer.ForceRotation(30);
    ASSERT_TRUE(racer.DoJump());
    racer.AfterLastJump();
    EXPECT_TRUE(racer.IsInEnd());
    // The two waits bracket the delay: at 0.9 seconds the body is still free, at 1.1 it is frozen.
    // The coroutine is still running after the freeze.
    Seconds(0.9f);
    EXPECT_NE(racer.rigidBody()->constraints(), FreezeAll);
    Seconds(0.2f);
    EXPECT_EQ(racer.rigidBody()->constraints(), FreezeAll);
    EXPECT_EQ(racer.puppet()->pinWeight(), 0.0f);
    EXPECT_TRUE(racer.coroutineRunning());
}

}  // namespace
}  // namespace brickfall::testing
