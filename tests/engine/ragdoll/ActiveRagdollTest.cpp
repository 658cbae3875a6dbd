#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// Two limbs (hips and a thigh joined below them) following two animated bones.
class ActiveRagdollTest : public ::testing::Test {
protected:
    ActiveRagdollTest() {
        hipsBone = &engine.CreateGameObject("hipsBone").transform();
        hipsBone->SetPosition({0, 5, 0});
        thighBone = &engine.CreateGameObject("thighBone").transform();
        thighBone->SetParent(hipsBone, false);
        thighBone->SetLocalPosition({0, -1, 0});
        ragdoll = engine.CreateGameObject("ragdoll").AddComponent<ActiveRagdoll>();
        hips = Limb("hips", {0, 5, 0});
        thigh = Limb("thigh", {0, 4, 0});
        auto* joint = thigh->gameObject().AddComponent<CharacterJoint>();
        joint->SetConnectedBody(hips);
        ragdoll->AddLimb(*hipsBone, *hips);
        ragdoll->AddLimb(*thighBone, *thigh);
    }
    Rigidbody* Limb(const std::string& name, const glm::vec3& position) {
        GameObject& limb = engine.CreateGameObject(name);
        limb.transform().SetPosition(position);
        limb.AddComponent<BoxCollider>()->SetSize({0.4f, 0.9f, 0.4f});
        return limb.AddComponent<Rigidbody>();
    }
    void Steps(int count) { HeadlessDriver(engine, 0.02f).RunFrames(count); }

    Engine engine;
    Transform* hipsBone;
    Transform* thighBone;
    ActiveRagdoll* ragdoll;
    Rigidbody* hips;
    Rigidbody* thigh;
};

TEST_F(ActiveRagdollTest, KinematicLimbsFollowTheirBonesExactly) {
    Steps(1);
    hipsBone->SetPosition({1, 6, 2});
    hipsBone->SetEulerAngles({0, 0, 30});
    Steps(1);
    EXPECT_LT(glm::distance(hips->position(), glm::vec3(1, 6, 2)), 1e-5f);
    EXPECT_LT(glm::distance(thigh->position(), thighBone->position()), 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(thigh->rotation(), thighBone->rotation())), 1.0f, 1e-5f);
}

// A racer put back on the track moves its bones 9 m in one frame: swept there, its limbs
// would carry 450 m/s into whatever lies where they land; placed, they are at rest.
TEST_F(ActiveRagdollTest, KinematicLimbsArePlacedAtRestWhenTheirBonesJump) {
    Steps(1);
    hipsBone->SetPosition({0, 14, 0});
    Steps(1);
    EXPECT_LT(glm::distance(hips->position(), glm::vec3(0, 14, 0)), 1e-5f);
    EXPECT_LT(glm::distance(thigh->position(), thighBone->position()), 1e-5f);
    EXPECT_LT(glm::length(hips->velocity()), 1e-3f);
    EXPECT_LT(glm::length(thigh->velocity()), 1e-3f);
}

// A knocked-down racer put back past a hole: its simulated limbs come along, at rest, instead
// of staying in the hole until their pins fling them out at the gap over the step.
TEST_F(ActiveRagdollTest, SimulatedLimbsArePlacedAtRestWhenTheirBonesJump) {
    ragdoll->SetMode(ActiveRagdoll::Mode::Active);
    ragdoll->SetPinWeight(0.0f);
    ragdoll->SetMuscleWeight(0.0f);
    Steps(20);
    hipsBone->SetPosition({0, 14, 9});
    Steps(1);
    EXPECT_LT(glm::distance(hips->position(), hipsBone->position()), 0.05f);
    EXPECT_LT(glm::distance(thigh->position(), thighBone->position()), 0.05f);
    ragdoll->SetPinWeight(1.0f);
    ragdoll->SetMuscleWeight(1.0f);
    for (int step = 0; step < 10; ++step) {
        Steps(1);
        EXPECT_LT(glm::length(hips->velocity()), 5.0f);
        EXPECT_LT(glm::length(thigh->velocity()), 5.0f);
    }
}

TEST_F(ActiveRagdollTest, FullWeightsHoldThePoseAndZeroWeightsGoLimp) {
    ragdoll->SetMode(ActiveRagdoll::Mode::Active);
    Steps(100);
    EXPECT_LT(glm::distance(hips->position(), hipsBone->position()), 0.1f);
    EXPECT_LT(glm::distance(thigh->position(), thighBone->position()), 0.1f);

    ragdoll->SetPinWeight(0.0f);
    ragdoll->SetMuscleWeight(0.0f);
    Steps(40);
    EXPECT_LT(hips->position().y, 3.0f);  // nothing holds it up
}

TEST_F(ActiveRagdollTest, LimitsAndInternalCollisionsReachTheJointsAndTheWorld) {
    auto* joint = thigh->GetComponent<CharacterJoint>();
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    EXPECT_FALSE(joint->limitsEnabled());
    EXPECT_FALSE(world.GroupSelfCollides(hips->collisionGroup()));
    EXPECT_EQ(hips->collisionGroup(), thigh->collisionGroup());
    ragdoll->SetAngularLimits(true);
    ragdoll->SetInternalCollisions(true);
    EXPECT_TRUE(joint->limitsEnabled());
    EXPECT_TRUE(world.GroupSelfCollides(hips->collisionGroup()));
}

// Limbs named in designer data join when the ragdoll wakes; a limb missing its bone is left
// out with one error.
constexpr const char* kRagdollTemplate = R"({
  "name": "Body",
  "components": [ { "type": "ActiveRagdoll", "limbs": [
      { "bone": "Bone", "body": "Limb" }, { "bone": null, "body": "Limb" } ] } ],
  "children": [
    { "name": "Bone", "position": [0, 2, 0] },
    { "name": "Limb", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] }
  ]
})";

TEST(ActiveRagdollTemplateTest, LimbsComeFromDesignerData) {
    CapturingLogSink log;
    TemporaryFolder assets;
    std::filesystem::create_directories(assets / "templates");
    assets.Put("templates/body.json", kRagdollTemplate);
    Engine engine;
    PhysicsTypes::Register(TypeRegistry::Of(engine));
    TypeRegistry::Of(engine).AddComponent<ActiveRagdoll>("ActiveRagdoll");
    const GameObject* original =
        AssetDatabase::Install(engine, assets.path()).LoadTemplate("templates/body");
    ASSERT_NE(original, nullptr);
    GameObject& body = Instantiator::Instantiate(*original);
    EXPECT_EQ(body.GetComponent<ActiveRagdoll>()->limbCount(), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ActiveRagdoll: a limb names no bone or no body; left out"));
    HeadlessDriver(engine, 0.02f).RunFrames(2);
    EXPECT_LT(glm::distance(body.transform().Find("Limb")->position(), glm::vec3(0, 2, 0)), 1e-5f);
}

}  // namespace
}  // namespace brickfall::testing

namespace brickfall::testing {
namespace {

// A racer's limbs sit under its moving root, like its bones. Kinematic, they must keep up with
// their bones as the root carries them; a limb left behind by a metre or two is pulled back by
// its pin at the gap over the step when the racer is knocked down, and at the slow-motion step
// of an aim that flung the limbs at 100 to 340 m/s into the pieces of a nearby building.
TEST(ActiveRagdollUnderARacerTest, LimbsKeepUpWithTheirBonesAndGoLimpWithoutBeingFlung) {
    constexpr float kSlowStep = 0.0035f;
    constexpr glm::vec3 kRacerSpeed{0.0f, 0.0f, 15.0f};
    constexpr glm::vec3 kBoneRise{0.0f, 3.0f, 0.0f};
    Engine engine;
    GameObject& racer = engine.CreateGameObject("racer");
    Transform& bone = engine.CreateGameObject("bone").transform();
    bone.SetParent(&racer.transform(), false);
    bone.SetLocalPosition({0, 1, 0});
    GameObject& holder = engine.CreateGameObject("ragdoll");
    holder.transform().SetParent(&racer.transform(), false);
    auto* ragdoll = holder.AddComponent<ActiveRagdoll>();
    GameObject& limb = engine.CreateGameObject("limb");
    limb.transform().SetParent(&holder.transform(), false);
    limb.transform().SetLocalPosition({0, 1, 0});
    limb.AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* body = limb.AddComponent<Rigidbody>();
    ragdoll->AddLimb(bone, *body);
    HeadlessDriver driver(engine, kSlowStep);
    const auto frame = [&] {
        racer.transform().SetPosition(racer.transform().position() + kRacerSpeed * kSlowStep);
        bone.SetLocalPosition(bone.localPosition() + kBoneRise * kSlowStep);
        driver.RunFrames(1);
    };
    for (int step = 0; step < 150; ++step) {
        frame();
    }
    EXPECT_LT(glm::distance(body->position(), bone.position()), 0.1f);  // a step behind at most

    ragdoll->SetMode(ActiveRagdoll::Mode::Active);
    float fastest = 0.0f;
    for (int step = 0; step < 30; ++step) {
        frame();
        fastest = std::max(fastest, glm::length(body->velocity()));
    }
    EXPECT_LT(fastest, 25.0f);
}

}  // namespace
}  // namespace brickfall::testing
