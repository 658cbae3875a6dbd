/*
 * Builds small scenes, advances them with Steps, and checks where bodies end up and what ray casts
 * hit. A test changes a transform, a body or a collider, steps the world where the change needs a
 * step to take effect, then reads the result back. Ray casts ask the physics world itself, so they
 * reveal a collider left behind even when the transform already shows the new place. Tests that
 * set a velocity or add a force first run one step with the body's settings in place.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, ABallDroppedOnABoxComesToRestOnItsTop) {
    Box("table", {0, 1, 0}, {4, 2, 4});  // top at y = 2
    GameObject& ball = Ball("ball", {0.3f, 6, -0.2f}, 0.5f);
    Steps(250);
    const glm::vec3 rest = ball.transform().position();
    // The box top at 2 plus the ball's radius of 0.5 puts the resting centre at 2.5. An unchanged
    // x shows that the ball did not roll on landing.
    EXPECT_NEAR(rest.y, 2.5f, 0.02f);
    EXPECT_NEAR(rest.x, 0.3f, 0.01f);
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(BodyTest, FrozenAxesNeverDriftWhileDrivenAtAVelocity) {
    // A ramp tilted sideways and a wall in the way push sideways and spin the capsule.
    GameObject& ramp = Box("ramp", {0, -0.5f, 20}, {20, 1, 60});
    ramp.transform().SetEulerAngles({0, 0, 12});
    Box("wall", {0.8f, 1, 12}, {1, 2, 0.5f}).transform().SetEulerAngles({0, 45, 0});
    GameObject& racer = Object("racer", {0.25f, 2, 0}, Kind::Dynamic);
    auto* capsule = racer.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.6f);
    auto* body = racer.GetComponent<Rigidbody>();
    body->SetConstraints(FreezePositionX | FreezeRotation);
    const glm::quat start = racer.transform().rotation();
    for (int step = 0; step < 300; ++step) {
        // The current y velocity is handed back, so gravity and the ramp still decide the vertical
        // motion while x and z are driven.
        body->SetVelocity({3.0f, body->velocity().y, 5.0f});  // the x part is refused
        Steps(1);
        // Exact equality is meant: 0.25 has an exact float value, and a frozen axis must not pick
        // up even a rounding error. The assert stops at the first step that drifts.
        ASSERT_EQ(racer.transform().position().x, 0.25f) << "step " << step;
    }
    EXPECT_GT(racer.transform().position().z, 10.0f);  // it drove up to the wall
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means no turn at all.
    EXPECT_NEAR(std::abs(glm::dot(racer.transform().rotation(), start)), 1.0f, 1e-6f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndCanTurnDynamic) {
    Ground();
    GameObject& crate = Box("crate", {0, 5, 0}, {1, 1, 1}, Kind::Kinematic);
    Steps(20);
    // Twenty steps of gravity must leave a kinematic body exactly where its transform put it.
    EXPECT_EQ(crate.transform().position(), glm::vec3(0, 5, 0));

    crate.transform().SetPosition({2, 3, 0});  // game code moves it
    Steps(1);
    // This reads the body's own position, not the transform's, so it proves the step carried the
    // move across.
    EXPECT_EQ(crate.GetComponent<Rigidbody>()->position(), glm::vec3(2, 3, 0));

    crate.GetComponent<Rigidbody>()->SetIsKinematic(false);
    Steps(150);
    // Once dynamic, the crate falls from y = 3 and rests with its centre half its height above the
    // ground.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

// The step pushes only the bodies in the world: bodies leaving it and coming back must leave
// every other body, and themselves, still following their transforms.
TEST_F(BodyTest, BodiesOutOfTheWorldAndBackStillFollowTheirTransforms) {
    std::vector<GameObject*> crates;
    for (int index = 0; index < 4; ++index) {
        // The crates are 3 apart and 1 wide, so a vertical ray through one cannot touch its
        // neighbour. They share a name and are told apart by address.
        crates.push_back(&Box("crate", {index * 3.0f, 0, 0}, {1, 1, 1}, Kind::Kinematic));
    }
    Steps(1);
    auto moveAndCheck = [&](const char* when) {
        SCOPED_TRACE(when);
        for (GameObject* crate : crates) {
            crate->transform().SetPosition(crate->transform().position() + glm::vec3(0, 0, 2));
        }
        Steps(1);
        for (GameObject* crate : crates) {
            const glm::vec3 at = crate->transform().position();
            // The ray rises through the crate's new centre. A move of 2 in z clears the crate's
            // depth of 1, so a collider still at the old place would be missed.
            const auto hit = world().Raycast(at - glm::vec3(0, 5, 0), {0, 1, 0}, 10);
            EXPECT_TRUE(hit && &hit->collider->gameObject() == crate) << "crate at x " << at.x;
        }
    };
    crates[1]->SetActive(false);
    crates[0]->SetActive(false);
    GameObject* second = crates[1];
    // The two inactive crates are dropped from the list because a ray cannot find them; the second
    // is remembered first so that it can return.
    crates.erase(crates.begin(), crates.begin() + 2);
    moveAndCheck("two out");
    second->SetActive(true);
    crates.push_back(second);
    moveAndCheck("one back");
}

// A kinematic body under a moving parent: whichever of the parent's move and the body's own
// MovePosition came last decides where the step takes it; a transform set after the move
// wins over it.
TEST_F(BodyTest, AKinematicMoveUnderAMovingParentIsTheNewerWord) {
    struct Case {
        const char* name;
        bool setTransformAfterMove;
        glm::vec3 expected;
    };
    // The parent's move alone would carry the limb to {0, 1, 1}. In the first case the later
    // MovePosition gives y = 2 instead; in the second, the transform set last gives {5, 0, 1}.
    for (const Case& check : {Case{"move after the parent's", false, {0, 2, 1}},
                              Case{"transform set after the move", true, {5, 0, 1}}}) {
        SCOPED_TRACE(check.name);
        GameObject& parent = engine.CreateGameObject("parent");
        GameObject& limb = Box("limb", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, Kind::Kinematic);
        limb.transform().SetParent(&parent.transform(), true);
        Steps(1);
        parent.transform().SetPosition({0, 0, 1});
        limb.GetComponent<Rigidbody>()->MovePosition({0, 2, 1});
        if (check.setTransformAfterMove) {
            limb.transform().SetPosition({5, 0, 1});
        }
        Steps(1);
        // Body and transform are both checked, since the step must leave the two in agreement.
        EXPECT_LT(glm::distance(limb.GetComponent<Rigidbody>()->position(), check.expected), 1e-5f);
        EXPECT_LT(glm::distance(limb.transform().position(), check.expected), 1e-5f);
        engine.DestroyImmediate(parent);
    }
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        glm::vec3 expectedVelocity;  // of a 2 kg body after one 0.02 s step with no gravity
    };
    // Force is multiplied by the step and divided by the mass: 10 * 0.02 / 2 = 0.1. Acceleration
    // leaves out the mass (0.2), Impulse leaves out the time (5), and VelocityChange leaves out
    // both (10).
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 10 * 0.02f / 2}},
        {ForceMode::Acceleration, {0, 0, 10 * 0.02f}},
        {ForceMode::Impulse, {0, 0, 10.0f / 2}},
        {ForceMode::VelocityChange, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        GameObject& puck = Ball("puck", {0, 50, 0}, 0.5f);
        auto* body = puck.GetComponent<Rigidbody>();
        body->SetMass(2);
        body->SetUseGravity(false);
        Steps(1);
        body->AddForce({0, 0, 10}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().z, c.expectedVelocity.z, 1e-4f) << static_cast<int>(c.mode);
        engine.DestroyImmediate(puck);
    }
}

TEST_F(BodyTest, DragSlowsAndGravityCanBeOff) {
    GameObject& floating = Ball("floating", {0, 10, 0}, 0.5f);
    auto* body = floating.GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    Steps(1);
    body->SetVelocity({0, 0, 10});
    Steps(50);  // one second: v = 10 / 1.02^50
    // About 3.72 is left. The tolerance is tight enough to tell dividing by 1.02 from multiplying
    // by 0.98 each step, which would leave about 3.64.
    EXPECT_NEAR(body->velocity().z, 10.0f / std::pow(1.02f, 50.0f), 0.05f);
    EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-5f);
}

TEST_F(BodyTest, CollidersOnChildrenFollowTheirTransforms) {
    GameObject& cart = Object("cart", {0, 10, 0}, Kind::Kinematic);
    GameObject& arm = engine.CreateGameObject("arm");
    arm.transform().SetParent(&cart.transform(), false);
    arm.transform().SetLocalPosition({3, 0, 0});
    arm.AddComponent<BoxCollider>();
    Steps(1);
    // Returns the x of the first surface met from the left. A miss gives -1000, which fails the
    // comparisons below instead of reading an empty result.
    auto hitX = [&] {
        auto hit = world().Raycast({-20, 10, 0}, {1, 0, 0}, 100);
        return hit ? hit->point.x : -1000.0f;
    };
    EXPECT_NEAR(hitX(), 2.5f, 1e-3f);
    // Only the child moves here; the cart that owns the body stays put, so the step has to notice
    // a change in the child's transform alone.
    arm.transform().SetLocalPosition({6, 0, 0});
    Steps(1);
    EXPECT_NEAR(hitX(), 5.5f, 1e-3f);
    // The hit names the arm's own collider, although the rigidbody is on the cart.
    EXPECT_EQ(world().Raycast({-20, 10, 0}, {1, 0, 0}, 100)->collider.Get(),
              arm.GetComponent<Collider>());
}

// A collider off its body's centre is placed in the body once; the body's moves (its own
// turn, its parent's move) must still carry it to the right place.
TEST_F(BodyTest, ACentredColliderGoesWhereItsBodyGoes) {
    GameObject& cart = engine.CreateGameObject("cart");
    GameObject& arm = Box("arm", {0, 10, 0}, {1, 1, 1}, Kind::Kinematic);
    arm.transform().SetParent(&cart.transform(), true);
    arm.GetComponent<BoxCollider>()->SetCenter({3, 0, 0});
    Steps(1);
    auto hitZ = [&](float x) {
        auto hit = world().Raycast({x, 10, -20}, {0, 0, 1}, 100);
        return hit ? hit->point.z : -1000.0f;
    };
    // The centre offset puts the box at x = 3, with its near face half a unit in front of z = 0.
    EXPECT_NEAR(hitZ(3), -0.5f, 1e-3f);
    // A quarter turn about y swings the offset from {3, 0, 0} to {0, 0, -3}, so the near face
    // moves to z = -3.5 at x = 0.
    arm.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Steps(1);
    EXPECT_NEAR(hitZ(0), -3.5f, 1e-3f);
    cart.transform().SetPosition({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(hitZ(1), -3.5f, 1e-3f);
    // The box now spans x from 0.5 to 1.5, so the ray at x = 0 must miss and return the exact miss
    // value.
    EXPECT_EQ(hitZ(0), -1000.0f);
}

TEST_F(BodyTest, ActivationAddsAndRemovesColliders) {
    GameObject& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
    // No step runs in this test, so a ray cast must see each activation or enabling change at
    // once.
    auto hits = [&] { return world().Raycast({0, 0, 0}, {0, 0, 1}, 20).has_value(); };
    EXPECT_TRUE(hits());
    wall.SetActive(false);
    EXPECT_FALSE(hits());
    wall.SetActive(true);
    EXPECT_TRUE(hits());
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(hits());
}

TEST_F(BodyTest, IgnoredLayersPassThroughEachOther) {
    Ground().SetLayer(8);
    GameObject& ghost = Ball("ghost", {0, 2, 0}, 0.5f);
    ghost.SetLayer(9);
    world().IgnoreLayerCollision(8, 9);
    // The pair is set as (8, 9) and read as (9, 8), because the order of the layers must not
    // matter.
    EXPECT_TRUE(world().GetIgnoreLayerCollision(9, 8));
    Steps(60);
    // A ball stopped by the ground would rest at 0.5; well below zero means it fell through.
    EXPECT_LT(ghost.transform().position().y, -2.0f);
}

TEST_F(BodyTest, SleepingBodiesWakeWhenAsked) {
    Ground();
    GameObject& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    auto* body = crate.GetComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    // Waking and sleeping must show at once, with no step in between.
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
}

}  // namespace
}  // namespace brickfall::testing

namespace brickfall::testing {
namespace {

TEST_F(BodyTest, ACapsuleReshapesInFlightAndKeepsItsMotion) {
    GameObject& racer = Object("racer", {0, 10, 0}, Kind::Dynamic);
    auto* capsule = racer.AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    auto* body = racer.GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Steps(1);
    body->SetVelocity({0, 0, 4});
    Steps(5);
    auto top = [&] {
        // The ray is cast at the racer's current z because the racer keeps moving at 4 units a
        // second.
        return world().Raycast({0, 20, racer.transform().position().z}, {0, -1, 0}, 30)->point.y;
    };
    EXPECT_NEAR(top(), 11.0f, 0.01f);
    capsule->SetHeight(1.0f);  // the jump shape
    Steps(1);
    // A height of 1 equals twice the radius, so the capsule shrinks to a sphere about the same
    // centre, and its top drops from 11 to 10.5.
    EXPECT_NEAR(top(), 10.5f, 0.01f);
    EXPECT_NEAR(body->velocity().z, 4.0f, 1e-4f);
    EXPECT_EQ(racer.GetComponent<Rigidbody>(), body);
}

TEST_F(BodyTest, PrimitivesComeWithTheirColliders) {
    GameObject& plane = PrimitiveFactory::Create(engine, PrimitiveType::Plane);
    plane.transform().SetLocalScale({10, 1, 10});
    GameObject& box = PrimitiveFactory::Create(engine, PrimitiveType::Box, "crate");
    box.transform().SetPosition({0, 3, 0});
    EXPECT_EQ(plane.name(), "Plane");
    // The scaled plane reaches 5 units from its centre: a ray at 4.9 must hit and one at 5.1 must
    // miss.
    const auto onPlane = world().Raycast({4.9f, 1, 4.9f}, {0, -1, 0}, 5);
    ASSERT_TRUE(onPlane);
    EXPECT_NEAR(onPlane->point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(world().Raycast({5.1f, 1, 0}, {0, -1, 0}, 5));
    const auto onBox = world().Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(onBox);
    EXPECT_EQ(onBox->collider->name(), "crate");
    EXPECT_NEAR(onBox->point.y, 3.5f, 1e-4f);
}

}  // namespace
}  // namespace brickfall::testing
