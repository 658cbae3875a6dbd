/*
 * Checks how an animated obstacle on a building's roof behaves before and after its building is
 * touched. The fixture builds one building from JSON, and a racer rolled through the obstacle's
 * trigger decides whether the animation starts. The tests then touch the building, which passes
 * its impact on to the obstacle and turns the animated part into a loose body. They read the
 * result from the animator, the part's body and, for removal from play, weak references.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/world/ObstacleFixture.h"
#include "world/CustomObstacleWithAnimationController.h"

namespace brickfall::testing {
namespace {

// The motion's path is relative to the object holding the Animator, so "Part" has to stay the name
// of that object's child in the building below.
constexpr const char* kBobbing = R"({ "type": "AnimatorController",
  "clips": [ { "name": "Bob", "length": 1, "loop": true,
               "motions": [ { "kind": "Bob", "path": "Part", "amount": 0.5 } ] } ],
  "states": [ { "name": "Bob", "clip": "Bob" } ] })";

// A one-piece building at z = 10 with an animated part on its roof; the obstacle's trigger
// spans z 2..6 on the track in front.
constexpr const char* kBuilding = R"({ "name": "Building", "position": [0, 0, 10],
  "components": [ { "type": "BuildingController",
                    "_customObstacleWithAnimationController": "Obstacle" } ],
  "children": [
    { "name": "Piece", "position": [0, 0.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] },
    { "name": "Obstacle", "position": [0, 1, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "center": [0, 0, -6], "size": [4, 4, 4] },
        { "type": "CustomObstacleWithAnimationController", "_myTrigger": "." },
        { "type": "Animator", "enabled": false, "controller": "anim/bobbing" } ],
      "children": [ { "name": "Part", "position": [0, 0.5, 0], "components": [
          { "type": "Rigidbody", "isKinematic": true },
          { "type": "BoxCollider", "enabled": false, "size": [0.5, 0.5, 0.5] } ] } ] } ] })";

struct ApproachCase {
    const char* name;
    const char* racerTag;
    // The racer's collider on an untagged child of its tagged body.
    bool colliderOnChild;
    // Whether this racer is expected to start the animation; the expectations after the unlock
    // depend on it too.
    bool animates;
};

class AnimatedObstacleTest : public ObstacleFixture,
                             public ::testing::WithParamInterface<ApproachCase> {
protected:
    // The controller file is written before the building that refers to it by name is built. The
    // pointers kept here stay owned by the engine.
    void SetUp() override {
        std::filesystem::create_directories(assets / "anim");
        assets.Put("anim/bobbing.json", kBobbing);
        Ground();
        building = &Build(kBuilding).GetComponent<BuildingController>()->gameObject();
        obstacle = &Find<CustomObstacleWithAnimationController>(*building, "Obstacle");
        animator = &Find<Animator>(*building, "Obstacle");
        part = &building->transform().Find("Obstacle/Part")->gameObject();
    }

    // Forty steps of 1/50 s at 10 m/s carry the racer at most 8 m from z = 0. That takes it into
    // the trigger, while its 0.4 radius still ends short of the piece's face at z = 9.5. The
    // part's height is thus read partway through the one-second loop, not after a whole loop, when
    // it would be back at its starting height.
    void RollThrough(const ApproachCase& approach) {
        GameObject& racer = Object("racer", {0, 0.5f, 0}, Kind::Dynamic);
        racer.SetTag(approach.racerTag);
        GameObject& body = approach.colliderOnChild ? engine.CreateGameObject("collider") : racer;
        body.transform().SetParent(&racer.transform(), false);
        body.AddComponent<SphereCollider>()->SetRadius(0.4f);
        racer.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
        Steps(40);
    }

    GameObject* building = nullptr;
    CustomObstacleWithAnimationController* obstacle = nullptr;
    Animator* animator = nullptr;
    GameObject* part = nullptr;
};

TEST_P(AnimatedObstacleTest, PlaysForThePlayerAndIsKnockedLooseOnceOnUnlock) {
    const float restY = part->transform().position().y;
    RollThrough(GetParam());
    EXPECT_EQ(animator->enabled(), GetParam().animates);
    EXPECT_EQ(part->transform().position().y != restY, GetParam().animates);
    auto& controller = *building->GetComponent<BuildingController>();
    controller._percentageOfPiecesAffectedByHit = 0.0f;  // only the obstacle's own push
    controller.Touch();
    EXPECT_TRUE(obstacle->haveRecevedImpact());
    // An animator that was playing is stopped by its speed and stays enabled; one that was not
    // started keeps its normal speed of 1.
    EXPECT_FLOAT_EQ(animator->speed(), GetParam().animates ? 0.0f : 1.0f);
    EXPECT_EQ(animator->enabled(), GetParam().animates);
    EXPECT_TRUE(part->GetComponent<BoxCollider>()->enabled());
    auto* body = part->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    Steps(1);
    // A fifth of the building's (0, 0, 15) on a body of mass 1; a second impact adds nothing.
    EXPECT_NEAR(body->velocity().z, 3.0f, 0.05f);
    obstacle->OnImpact({0, 0, 15});
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 3.0f, 0.05f);
}

// A loose part that misses the ground is gone once below the fall-out height, as the
// building's own pieces are; one that lands stays.
TEST_F(AnimatedObstacleTest, ALoosePartThatFallsOffTheWorldLeavesPlay) {
    auto& controller = *building->GetComponent<BuildingController>();
    controller._percentageOfPiecesAffectedByHit = 0.0f;
    controller.Touch();
    part->transform().SetPosition({30.0f, 1.0f, 10.0f});  // beyond the ground's edge
    // Held by Ref because the test outlives the part: Get() gives null once the object is gone,
    // which a plain pointer could not show.
    const Ref<GameObject> fallen(*part);
    const Ref<GameObject> landed(building->transform().Find("Piece")->gameObject());
    Steps(200);  // four seconds of falling: 78 m
    EXPECT_NE(fallen.Get(), nullptr);
    // By now the fall has lasted seven seconds, about 240 m, so the removal height has to lie
    // between the two depths checked.
    Steps(150);
    EXPECT_EQ(fallen.Get(), nullptr);
    EXPECT_NE(landed.Get(), nullptr);
}

// The second case puts the collider on an untagged child, so the tag has to be found on the body
// above it. The names become test name suffixes, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Racers, AnimatedObstacleTest,
                         ::testing::Values(ApproachCase{"player", "Player", false, true},
                                           ApproachCase{"playersBody", "Player", true, true},
                                           ApproachCase{"bot", "Untagged", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brickfall::testing
