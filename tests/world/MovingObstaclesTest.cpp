/*
 * Builds small worlds from JSON and steps them to check three kinds of mover: one travelling
 * between two points, one spinning in place, and one that waits for a racer to enter a trigger.
 * They share a rule: once the building is touched, motion stops where it is. Stop tests therefore
 * first let the mover run, then record its pose and compare it exactly after more steps. Movers
 * lacking what they need must log a message and stay still.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "tests/world/ObstacleFixture.h"
#include "world/MovableObstacleTransformUpdater.h"
#include "world/MovingObstacleTransformUpdater.h"
#include "world/SpinningObstacleTransfomUpdater.h"

namespace brickfall::testing {
namespace {

constexpr const char* kPiece = R"({ "name": "Piece", "position": [0, 0.5, 0], "components": [
    { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] })";

// A one-piece building at z = 10 whose root carries `mover`, with a destination marker.
std::string MovingBuilding(const std::string& mover) {
    // The mover text is pasted between a comma and the closing bracket, so it must be a complete
    // JSON object with no comma after it. The marker's local x of 4 puts the destination at world
    // (4, 0, 10).
    return R"({ "name": "Building", "position": [0, 0, 10], "components": [
        { "type": "BuildingController" }, )" +
           mover + R"( ], "children": [ )" + kPiece +
           R"(, { "name": "Marker", "position": [4, 0, 0] } ] })";
}

using MovingBuildingTest = ObstacleFixture;

TEST_F(MovingBuildingTest, LegEndsOnTheFirstStepWithProgressOfOneOrMore) {
    // Outward: half way for the whole leg, then past the end (clamped) once progress is over
    // 1. Back: a quarter of the way home, so the return shows.
    GameObject& building = Build(MovingBuilding(R"({ "type": "MovingObstacleTransformUpdater",
        "_destinationTransform": "Marker", "_timeToDestination": 1, "_timeToReturn": 1,
        "_curveToDestination": [[0, 0.5], [1, 0.5], [1.01, 1.5]],
        "_curveToReturn": [[0, 0.25], [1, 0.25]] })"));
    const auto x = [&] { return building.transform().position().x; };
    // Steps until the building first moves, so the counts below start from the first step of the
    // leg and do not depend on how many steps the mover takes to get going.
    for (int frame = 0; frame < 20 && x() == 0.0f; ++frame) {
        Steps(1);
    }
    ASSERT_FLOAT_EQ(x(), 2.0f) << "first step of the leg";
    Steps(49);
    EXPECT_FLOAT_EQ(x(), 2.0f) << "50 steps of 0.02 add up to just under 1";
    // Progress is now about 1.02, where the curve gives 1.5; clamped to 1, that is the marker's x
    // of 4 and not 6.
    Steps(1);
    EXPECT_FLOAT_EQ(x(), 4.0f) << "the 51st step lands on the destination";
    // The return curve holds 0.25, a quarter of the way back from 4 to 0, hence 3.
    Steps(1);
    EXPECT_FLOAT_EQ(x(), 3.0f) << "then the return leg";
}

TEST_F(MovingBuildingTest, WithoutADestinationItSaysSoAndStaysPut) {
    // In place before the build, so that messages logged while the building is created or started
    // are caught too.
    CapturingLogSink log;
    GameObject& building = Build(MovingBuilding(R"({ "type": "MovingObstacleTransformUpdater" })"));
    Steps(30);
    EXPECT_EQ(building.transform().position(), glm::vec3(0, 0, 10));
    // Comparing the whole list also shows that the message is logged once, not on each of the 30
    // steps.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"MovingObstacleTransformUpdater on Building has no "
                                       "_destinationTransform; it stays where it is"});
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*stop)(GameObject& building);
};

class MovingBuildingStopTest : public ObstacleFixture,
                               public ::testing::WithParamInterface<StopCase> {};

TEST_P(MovingBuildingStopTest, StopsWhereItIsMidLeg) {
    GameObject& building = Build(MovingBuilding(R"({ "type": "MovingObstacleTransformUpdater",
        "_destinationTransform": "Marker", "_timeToDestination": 1, "_timeToReturn": 1 })"));
    Steps(20);
    const glm::vec3 stoppedAt = building.transform().position();
    // Proves that the building is between the ends of its leg; at rest at an end, it could look
    // stopped without having been stopped.
    ASSERT_GT(stoppedAt.x, 0.5f);
    ASSERT_LT(stoppedAt.x, 3.5f);
    GetParam().stop(building);
    // 150 steps are 3 seconds, more than the 2 seconds of a full trip out and back.
    Steps(150);
    EXPECT_EQ(building.transform().position(), stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovingBuildingStopTest,
    ::testing::Values(
        StopCase{"touched", [](GameObject& b) { b.GetComponent<BuildingController>()->Touch(); }},
        StopCase{"disabled",
                 [](GameObject& b) {
                     b.GetComponent<MovingObstacleTransformUpdater>()->SetEnabled(false);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpinCase {
    const char* movementType;
    glm::vec3 forwardAfterQuarterTurn;
};

class SpinningBuildingTest : public ObstacleFixture,
                             public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinningBuildingTest, QuarterTurnAboutUpInItsMode) {
    // Tilted so its own up axis lies along world -x: a local turn about up is a turn about
    // world x, a world turn about up is a turn about world y.
    GameObject& building =
        Build(std::string(R"({ "name": "Building", "rotation": [0, 0, 90],
        "components": [ { "type": "BuildingController" },
          { "type": "SpinningObstacleTransfomUpdater", "_direction": [0, 2, 0], "_speed": 90,
            "_movementType": ")") +
              GetParam().movementType + R"(" } ], "children": [ )" + kPiece + " ] }");
    // One second at 90 degrees a second. The direction has length 2, yet the turn expected is
    // still a quarter, so its length must not scale the speed.
    Steps(50);
    const glm::vec3 forward = building.transform().forward();
    const glm::vec3 expected = GetParam().forwardAfterQuarterTurn;
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

// Forward starts at +z despite the tilt. Turned about world y it goes to +x; turned about the
// building's own up, which is world -x, it goes to +y.
INSTANTIATE_TEST_SUITE_P(Modes, SpinningBuildingTest,
                         ::testing::Values(SpinCase{"WORLD", {1, 0, 0}},
                                           SpinCase{"LOCAL", {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.movementType); });

using SpinningBuildingStopTest = ObstacleFixture;

TEST_F(SpinningBuildingStopTest, TouchedBuildingStopsTurning) {
    GameObject& building = Build(std::string(R"({ "name": "Building", "components": [
        { "type": "BuildingController" },
        { "type": "SpinningObstacleTransfomUpdater", "_speed": 90 } ], "children": [ )") +
                                 kPiece + " ] }");
    Steps(10);
    building.GetComponent<BuildingController>()->Touch();
    const glm::quat turned = building.transform().rotation();
    // Ten steps at 90 degrees a second give at most 18 degrees. Requiring more than 10 shows that
    // it was turning before the touch, with some slack for a late start.
    EXPECT_GT(glm::angle(turned), glm::radians(10.0f));
    Steps(10);
    EXPECT_EQ(building.transform().rotation(), turned);
}

TEST_F(SpinningBuildingStopTest, WithoutABuildingItSaysSoAndStaysStill) {
    CapturingLogSink log;
    GameObject& spinner = Build(R"({ "name": "Sign", "components": [
        { "type": "SpinningObstacleTransfomUpdater", "_speed": 90 } ] })");
    Steps(10);
    EXPECT_EQ(spinner.transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "SpinningObstacleTransfomUpdater on Sign has no BuildingController; it does "
                  "not turn"});
}

// Racers start activated movers as they enter activation triggers.
class ActivatingRacer : public Behaviour, public CollisionListener {
public:
    int activations = 0;
    void OnTriggerEnter(Collider& other) override {
        // Counts the triggers that really started a mover; entering a spent or unrelated one adds
        // nothing.
        activations += MovableObstacleTransformUpdater::ActivateFrom(other) ? 1 : 0;
    }
};

// A tower at z = 20, its activation trigger at z = 5 and a jump zone turned a quarter about
// y (so its own forward is world +x), on a ground slab.
class ActivatedMoverTest : public ObstacleFixture {
protected:
    void SetUp() override {
        Ground();
        // The mover is loaded disabled and sits on the trigger object, not on the tower it moves.
        // The trigger box spans z 4.5 to 5.5, in the path of a ball rolling from z = 0.
        chunk = &Build(std::string(R"({ "name": "Chunk", "children": [
            { "name": "Tower", "position": [0, 0, 20], "components": [
                { "type": "BuildingController" } ], "children": [ )") +
                       kPiece + R"( ] },
            { "name": "JumpZone", "position": [0, 0, 18], "rotation": [0, 90, 0] },
            { "name": "Activation", "tag": "ActivationTrigger", "position": [0, 2, 5],
              "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1] },
                { "type": "MovableObstacleTransformUpdater", "enabled": false,
                  "_myBuilding": "../Tower", "_myTrigger": "../JumpZone",
                  "rotationVector": [0, 2, 0], "rotationSpeed": 90,
                  "movementVector": [0, 0, -1], "movementSpeed": 2 } ] } ] })");
        tower = &chunk->transform().Find("Tower")->gameObject();
        activation = &chunk->transform().Find("Activation")->gameObject();
    }

    ActivatingRacer& Racer(const std::string& name, float fromZ) {
        GameObject& ball = Ball(name, {0, 0.5f, fromZ}, 0.4f);
        // At 10 units a second the ball covers about 5 units in 25 steps, enough to reach the
        // trigger from z = 0.
        ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
        return *ball.AddComponent<ActivatingRacer>();
    }

    // Set by SetUp and not owned here. After a test destroys one of these objects, its pointer
    // must no longer be followed.
    GameObject* chunk = nullptr;
    GameObject* tower = nullptr;
    GameObject* activation = nullptr;
};

TEST_F(ActivatedMoverTest, FirstRacerStartsItAndTheTriggerFiresOnce) {
    Steps(20);
    EXPECT_EQ(tower->transform().position(), glm::vec3(0, 0, 20)) << "off until a racer enters";
    ActivatingRacer& first = Racer("first", 0);
    Steps(25);
    EXPECT_EQ(first.activations, 1);
    // Activation removes the collider, which is why a second racer on the same path starts
    // nothing.
    EXPECT_EQ(activation->GetComponent<BoxCollider>(), nullptr);
    EXPECT_LT(tower->transform().position().z, 20.0f);
    ActivatingRacer& second = Racer("second", 0);
    Steps(25);
    EXPECT_EQ(second.activations, 0);
}

TEST_F(ActivatedMoverTest, CarriesBuildingAndTriggerUntilTheBuildingIsTouched) {
    // Calls the activation directly, so the seconds of motion can be counted from a known step
    // with no racer involved.
    ASSERT_TRUE(
        MovableObstacleTransformUpdater::ActivateFrom(*activation->GetComponent<BoxCollider>()));
    Steps(50);
    // One second: 2 units on world -z, a quarter turn about y in place; the jump zone goes
    // along its own -z, which is world -x.
    const Transform& moved = tower->transform();
    EXPECT_NEAR(moved.position().z, 18.0f, 1e-4f);
    // The tower turns while it travels, so x would drift if its movement followed its own axes.
    EXPECT_NEAR(moved.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.forward().x, 1.0f, 1e-4f);
    const glm::vec3 zone = chunk->transform().Find("JumpZone")->position();
    EXPECT_NEAR(zone.x, -2.0f, 1e-4f);
    EXPECT_NEAR(zone.z, 18.0f, 1e-4f);
    tower->GetComponent<BuildingController>()->Touch();
    const glm::vec3 touchedAt = moved.position();
    Steps(20);
    EXPECT_EQ(moved.position(), touchedAt);
}

TEST_F(ActivatedMoverTest, RemovesItsTriggerOnceTheBuildingIsGone) {
    MovableObstacleTransformUpdater::ActivateFrom(*activation->GetComponent<BoxCollider>());
    // Taken while the trigger still exists; it reads as null once the object is destroyed, where
    // the raw pointer would dangle.
    const Ref<GameObject> trigger(activation);
    Steps(5);
    engine.Destroy(*tower);
    Steps(2);
    EXPECT_FALSE(trigger);
}

TEST_F(ActivatedMoverTest, OnlyActivationTriggersActivate) {
    GameObject& other = Box("jump", {0, 2, 30}, {4, 4, 1});
    // A trigger by its flag, but with neither the tag nor a mover, so it must be refused and must
    // keep its collider.
    other.GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_FALSE(MovableObstacleTransformUpdater::ActivateFrom(*other.GetComponent<BoxCollider>()));
    EXPECT_NE(other.GetComponent<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace brickfall::testing
