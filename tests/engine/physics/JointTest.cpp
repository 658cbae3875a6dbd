#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

class JointTest : public PhysicsFixture {
protected:
    static constexpr float kBreakForce = 200.0f;

    // Three 1 kg boxes stacked on the ground, each joined to the one below.
    JointTest() {
        Ground();
        for (int level = 0; level < 3; ++level) {
            GameObject& piece = Box("piece" + std::to_string(level), {0, 0.5f + level, 0},
                                    {1, 1, 1}, Kind::Kinematic);
            pieces.push_back(piece.GetComponent<Rigidbody>());
            if (level > 0) {
                auto* joint = piece.AddComponent<FixedJoint>();
                joint->SetConnectedBody(pieces[level - 1]);
                joint->SetBreakForce(kBreakForce);
                joint->SetBreakTorque(kBreakForce);
                Listen(piece);
            }
        }
    }
    void Unlock() {
        for (Rigidbody* piece : pieces) {
            piece->SetIsKinematic(false);
        }
    }
    float Gap(int upper) const {
        return glm::distance(pieces[upper]->position(), pieces[upper - 1]->position());
    }

    std::vector<Rigidbody*> pieces;
};

TEST_F(JointTest, StandsWhileKinematic) {
    Steps(100);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(pieces[level]->position(), glm::vec3(0, 0.5f + level, 0));
    }
}

// Laid asleep, as a level lays a building the racers have not reached: the stack costs the
// world nothing until it wakes, and then stands joined as if it had been there all along.
TEST_F(JointTest, AStackLaidAsleepJoinsTheWorldWhenWoken) {
    GameObject& building = engine.CreateGameObject("building");
    for (Rigidbody* piece : pieces) {
        piece->transform().SetParent(&building.transform(), true);
    }
    building.SetActive(false);
    Steps(5);
    const int ground = world().native().getNumCollisionObjects();
    EXPECT_EQ(world().native().getNumConstraints(), 0);

    building.SetActive(true);
    Steps(1);
    EXPECT_EQ(world().native().getNumCollisionObjects(), ground + 3);
    EXPECT_EQ(world().native().getNumConstraints(), 2);
    Unlock();
    Steps(60);
    EXPECT_NEAR(Gap(1), 1.0f, 0.01f);
    EXPECT_NEAR(Gap(2), 1.0f, 0.01f);
}

// A stack put away and woken again (a pooled building) puts back the constraints and shapes
// it kept; a setting or a size changed while it was away makes that one afresh. The world
// ends up the same either way: joined, standing, holding once unlocked.
TEST_F(JointTest, AStackPutAwayKeepsItsConstraintsAndShapesUnlessTheyChanged) {
    GameObject& building = engine.CreateGameObject("building");
    for (Rigidbody* piece : pieces) {
        piece->transform().SetParent(&building.transform(), true);
    }
    Steps(1);
    auto constraintOf = [&](int level) {
        btRigidBody& body = *pieces[level]->native();
        return body.getNumConstraintRefs() > 0 ? body.getConstraintRef(0) : nullptr;
    };
    btTypedConstraint* kept = constraintOf(1);
    const btCollisionShape* keptShape = pieces[0]->native()->getCollisionShape();
    const btCollisionShape* resizedShape = pieces[2]->native()->getCollisionShape();
    ASSERT_NE(kept, nullptr);

    building.SetActive(false);
    Steps(1);
    EXPECT_EQ(world().native().getNumConstraints(), 0);
    pieces[2]->GetComponent<FixedJoint>()->SetBreakForce(kBreakForce * 2);
    pieces[2]->GetComponent<FixedJoint>()->SetBreakTorque(kBreakForce * 2);
    pieces[2]->GetComponent<BoxCollider>()->SetSize({1, 1.01f, 1});
    building.SetActive(true);
    Steps(1);

    EXPECT_EQ(world().native().getNumConstraints(), 2);
    EXPECT_EQ(constraintOf(1), kept);
    EXPECT_EQ(pieces[0]->native()->getCollisionShape(), keptShape);
    EXPECT_NE(pieces[2]->native()->getCollisionShape(), resizedShape);
    EXPECT_FLOAT_EQ(constraintOf(2)->getBreakingImpulseThreshold(), kBreakForce * 2 * kStep);
    Unlock();
    Steps(60);
    EXPECT_NEAR(Gap(1), 1.0f, 0.01f);
    EXPECT_NEAR(Gap(2), 1.005f, 0.01f);
}

TEST_F(JointTest, HoldsUnderAnImpulseBelowTheThreshold) {
    Unlock();
    Steps(10);
    pieces[2]->AddForce({0, 0, 1.0f}, ForceMode::Impulse);  // well under 200 N x 0.02 s
    Steps(60);
    EXPECT_NEAR(Gap(1), 1.0f, 0.01f);
    EXPECT_NEAR(Gap(2), 1.0f, 0.01f);
    EXPECT_THAT(lines, ::testing::IsEmpty());
    EXPECT_EQ(pieces[2]->GetComponent<FixedJoint>()->isBroken(), false);
}

TEST_F(JointTest, FallsApartUnderAnImpulseAboveTheThreshold) {
    Unlock();
    Steps(10);
    pieces[2]->AddForce({0, 0, 40.0f}, ForceMode::Impulse);
    Steps(60);
    EXPECT_GT(Gap(2), 1.5f);
    EXPECT_THAT(lines, ::testing::Contains("piece2:JointBreak:200@11"));
    // A broken joint stays on its object, out of the world, until mended.
    const FixedJoint* broken = pieces[2]->GetComponent<FixedJoint>();
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->isBroken());
}

TEST_F(JointTest, JoinedBodiesDoNotCollideUnlessAsked) {
    Unlock();
    Steps(30);
    EXPECT_THAT(lines, ::testing::IsEmpty());  // no contact notices between joined pieces

    for (int level = 1; level < 3; ++level) {
        pieces[level]->GetComponent<FixedJoint>()->SetEnableCollision(true);
    }
    Steps(30);
    using ::testing::StartsWith;
    EXPECT_THAT(lines, ::testing::IsSupersetOf({StartsWith("piece1:CollisionEnter:piece0@"),
                                                StartsWith("piece2:CollisionEnter:piece1@")}));
    EXPECT_NEAR(Gap(1), 1.0f, 0.01f) << "the joints still hold";
    EXPECT_NEAR(Gap(2), 1.0f, 0.01f);
}

// A hanging row: piece 0 is held by the world, every other piece by its left neighbour.
class JointRowTest : public PhysicsFixture {
protected:
    static constexpr int kPieces = 8;

    JointRowTest() {
        for (int index = 0; index < kPieces; ++index) {
            GameObject& piece = Box("piece" + std::to_string(index), {index * 1.0f, 5, 0},
                                    {0.8f, 0.8f, 0.8f}, Kind::Dynamic);
            auto* joint = piece.AddComponent<FixedJoint>();
            joint->SetConnectedBody(index > 0 ? pieces.back() : nullptr);
            pieces.push_back(piece.GetComponent<Rigidbody>());
        }
    }
    void DropJointOf(int index) {
        engine.DestroyImmediate(*pieces[index]->GetComponent<FixedJoint>());
    }
    float Height(int index) const { return pieces[index]->position().y; }

    std::vector<Rigidbody*> pieces;
};

// Joints leave the world one by one and with their bodies, from the middle of the list, and
// the rest keep holding exactly the pieces they held.
TEST_F(JointRowTest, RemovingJointsAndBodiesLeavesTheOthersHolding) {
    world().Flush();
    ASSERT_EQ(world().native().getNumConstraints(), kPieces);
    DropJointOf(5);
    DropJointOf(3);
    // Piece 1 takes its own joint along and lets go of piece 2, which is left holding on
    // to nothing, so to the world.
    engine.DestroyImmediate(pieces[1]->gameObject());
    Steps(30);

    EXPECT_EQ(world().native().getNumConstraints(), 5);
    for (int held : {0, 2}) {
        EXPECT_NEAR(Height(held), 5.0f, 0.01f) << "piece " << held;
    }
    for (int falling : {3, 4, 5, 6, 7}) {
        EXPECT_LT(Height(falling), 4.0f) << "piece " << falling;
    }
    for (int joined : {4, 6, 7}) {
        EXPECT_NEAR(glm::distance(pieces[joined]->position(), pieces[joined - 1]->position()), 1.0f,
                    0.01f)
            << "piece " << joined;
    }
}

// A body made after another went away takes over the joint tables the lost one had: its
// joints leave the world with it and come back with it, and none of the lost one's is
// found with it.
TEST_F(JointRowTest, ABodyMadeAfterALostOneLeavesAndComesBackWithOnlyItsOwnJoints) {
    world().Flush();
    engine.DestroyImmediate(pieces[1]->gameObject());
    world().Flush();
    ASSERT_EQ(world().native().getNumConstraints(), kPieces - 1);
    GameObject& late = Box("late", {kPieces * 1.0f, 5, 0}, {0.8f, 0.8f, 0.8f}, Kind::Dynamic);
    late.AddComponent<FixedJoint>()->SetConnectedBody(pieces.back());
    world().Flush();
    ASSERT_EQ(world().native().getNumConstraints(), kPieces);

    late.SetActive(false);
    world().Flush();
    EXPECT_EQ(world().native().getNumConstraints(), kPieces - 1);
    late.SetActive(true);
    Steps(30);
    EXPECT_EQ(world().native().getNumConstraints(), kPieces);
    EXPECT_NEAR(glm::distance(late.transform().position(), pieces.back()->position()), 1.0f, 0.01f)
        << "held by the row's last piece";
}

}  // namespace
}  // namespace brickfall::testing

namespace brickfall::testing {
namespace {

// Everything a crash leaves behind, reduced to one number.
std::size_t CrashHash() {
    Engine engine;
    GameObject& ground = engine.CreateGameObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    std::vector<Transform*> pieces;
    Rigidbody* below = nullptr;
    for (int level = 0; level < 6; ++level) {
        GameObject& piece = engine.CreateGameObject("piece");
        piece.transform().SetPosition({0.1f * level, 0.5f + level, 0});
        auto* body = piece.AddComponent<Rigidbody>();
        piece.AddComponent<BoxCollider>();
        if (below) {
            auto* joint = piece.AddComponent<FixedJoint>();
            joint->SetConnectedBody(below);
            joint->SetBreakForce(150);
        }
        below = body;
        pieces.push_back(&piece.transform());
    }
    GameObject& ball = engine.CreateGameObject("ball");
    ball.transform().SetPosition({0, 3, -6});
    ball.AddComponent<SphereCollider>();
    auto* ballBody = ball.AddComponent<Rigidbody>();
    ballBody->SetMass(20);
    HeadlessDriver driver(engine, 0.02f);
    driver.RunFrames(1);
    ballBody->SetVelocity({0, 2, 15});
    driver.RunFrames(200);
    std::size_t hash = 0;
    for (Transform* piece : pieces) {
        const glm::vec3 p = piece->position();
        for (float value : {p.x, p.y, p.z}) {
            hash = hash * 1000003u ^ std::hash<float>()(value);
        }
    }
    return hash;
}

TEST(PhysicsDeterminism, TheSameCrashTwiceEndsTheSameWay) {
    EXPECT_EQ(CrashHash(), CrashHash());
}

}  // namespace
}  // namespace brickfall::testing

namespace brickfall::testing {
namespace {

class LimbTest : public PhysicsFixture {
protected:
    // A limb hung from the world at its own origin, its weight below, spun about z.
    float WidestSwing(bool limits) {
        GameObject& limb = Object("limb", {0, 5, 0}, Kind::Dynamic);
        limb.AddComponent<BoxCollider>()->SetSize({0.3f, 1.0f, 0.3f});
        auto* joint = limb.AddComponent<CharacterJoint>();
        joint->SetLimits(30.0f, 10.0f);
        joint->SetLimitsEnabled(limits);
        auto* body = limb.GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        Steps(1);
        body->SetAngularVelocity({0, 0, 8});
        float widest = 0.0f;
        for (int step = 0; step < 40; ++step) {
            Steps(1);
            const float angle =
                glm::degrees(std::acos(std::clamp(limb.transform().up().y, -1.0f, 1.0f)));
            widest = std::max(widest, angle);
            EXPECT_NEAR(glm::distance(body->position(), glm::vec3(0, 5, 0)), 0.0f, 0.02f);
        }
        engine.DestroyImmediate(limb);
        return widest;
    }
};

TEST_F(LimbTest, SwingStaysInsideItsConeOnlyWhileLimitsAreOn) {
    EXPECT_LT(WidestSwing(true), 40.0f);  // a 30 degree cone, with the solver's soft give
    EXPECT_GT(WidestSwing(false), 90.0f);
}

TEST_F(LimbTest, AGroupCanBeKeptFromTouchingItself) {
    Ground();
    GameObject& lower = Box("lower", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    GameObject& upper = Box("upper", {0, 1.6f, 0}, {1, 1, 1}, Kind::Dynamic);
    for (GameObject* part : {&lower, &upper}) {
        part->GetComponent<Rigidbody>()->SetCollisionGroup(7);
    }
    world().SetGroupSelfCollision(7, false);
    Steps(60);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);  // fell through onto the ground

    upper.transform().SetPosition({0, 1.6f, 0});
    lower.transform().SetPosition({0, 0.5f, 0});
    world().SetGroupSelfCollision(7, true);
    Steps(60);
    EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.05f);  // rests on the lower box
}

}  // namespace
}  // namespace brickfall::testing
