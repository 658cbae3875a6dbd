// The racer's body: the capsule's roll and jump shapes, the wait for clear air before the jump
// shape, and the rigid body's freezes.
#include <memory>

#include <gtest/gtest.h>

#include "characters/RacerBody.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

// The ground mask holds only this layer's bit, 1 << 2 = 4. A slab on kOtherLayer is therefore
// solid but does not count as ground.
constexpr int kGroundLayer = 2;
constexpr int kOtherLayer = 3;
constexpr std::uint32_t kGroundMask = 1u << kGroundLayer;

// A root with a rigid body and its capsule on its own child, as a racer's template has them.
class RacerBodyTest : public PhysicsFixture {
protected:
    RacerBodyTest() {
        // The roll and jump shapes differ in radius, height and offset, so any one of these values
        // tells which shape the capsule has.
        tuning = std::make_shared<OtherSettingsBase>();
        tuning->rollCapsuleRadius = 0.4f;
        tuning->rollCapsuleHeight = 0.8f;
        tuning->rollCapsuleOffset = {0, 0.1f, 0};
        tuning->jumpCapsuleRadius = 0.2f;
        tuning->jumpCapsuleHeight = 1.6f;
        tuning->jumpCapsuleOffset = {0, 0.3f, 0};
        tuning->additionalCollisionHitDistance = 0.1f;
        root = &Object("Racer", {0, 5, 0}, Kind::Dynamic);
        // Without gravity the root stays at height 5 while the physics steps, so the distances to
        // the slabs stay exact.
        root->GetComponent<Rigidbody>()->SetUseGravity(false);
        GameObject& child = engine.CreateGameObject("Collider");
        child.transform().SetParent(&root->transform(), false);
        capsule = child.AddComponent<CapsuleCollider>();
        body.Bind(capsule, root->GetComponent<Rigidbody>(),
                  BoundSettings<OtherSettingsBase>(AssetRef<OtherSettingsBase>("other", tuning)));
    }

    // A slab whose top lies at `top` under the root, on `layer`.
    void Slab(float top, int layer = kGroundLayer) {
        // The box is 1 high, so its centre goes half a unit below the wanted top: a top at 4.5
        // puts the centre at 4.
        Box("Slab", {0, top - 0.5f, 0}, {10, 1, 10}).SetLayer(layer);
    }

    std::shared_ptr<OtherSettingsBase> tuning;
    GameObject* root = nullptr;
    CapsuleCollider* capsule = nullptr;
    RacerBody body;
};

TEST_F(RacerBodyTest, RollAndJumpShapesComeFromTheTuningAndTheJumpStandsUpright) {
    capsule->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    body.SetRollShape();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule->height(), 0.8f);
    EXPECT_EQ(capsule->center(), glm::vec3(0, 0.1f, 0));
    EXPECT_FLOAT_EQ(body.radius(), 0.4f);
    // A quaternion's w is the cosine of half the angle, so the 30 degree tilt reads as cos(15).
    // After the jump shape w is 1, which means no rotation is left.
    EXPECT_NEAR(capsule->transform().localRotation().w, std::cos(glm::radians(15.0f)), 1e-5f)
        << "the roll shape leaves the capsule's tilt alone";
    body.SetJumpShape();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.6f);
    EXPECT_EQ(capsule->center(), glm::vec3(0, 0.3f, 0));
    EXPECT_NEAR(capsule->transform().localRotation().w, 1.0f, 1e-6f);
}

// One height and layer of slab, and whether the capsule may take its jump shape above it.
struct ClearAirCase {
    const char* name;
    float groundBelowRoot;  // how far below the root the ground's top lies
    int layer;
    bool grows;
};

class RacerBodyClearAirTest : public RacerBodyTest,
                              public ::testing::WithParamInterface<ClearAirCase> {};

// The jump capsule reaches 0.6 below the root's centre line ends, 0.8 with its radius and 0.9
// with the extra hit distance.
TEST_P(RacerBodyClearAirTest, TheJumpShapeWaitsForAirClearOfTheGround) {
    // Turns the distance below the root into a world height: the root is at 5, so 0.85 below it
    // puts the slab's top at 4.15.
    Slab(5.0f - GetParam().groundBelowRoot, GetParam().layer);
    body.SetRollShape();
    Steps(1);
    body.GrowIntoJumpShape(root->transform(), kGroundMask);
    // The radius alone shows the outcome: 0.2 is the jump shape, 0.4 the roll shape kept for now.
    EXPECT_FLOAT_EQ(capsule->radius(), GetParam().grows ? 0.2f : 0.4f);
}

// At 0.85 only the extra hit distance holds the capsule back, since 0.85 is beyond 0.8 but within
// 0.9; 1.0 clears both. The last case repeats the 0.5 of the first on the other layer, so only the
// mask lets it grow. The names become part of the test names, where GoogleTest accepts only
// letters, digits and underscores, hence no spaces.
INSTANTIATE_TEST_SUITE_P(Heights, RacerBodyClearAirTest,
                         ::testing::Values(ClearAirCase{"Touching", 0.5f, kGroundLayer, false},
                                           ClearAirCase{"WithinTheExtraDistance", 0.85f,
                                                        kGroundLayer, false},
                                           ClearAirCase{"Clear", 1.0f, kGroundLayer, true},
                                           ClearAirCase{"NotGround", 0.5f, kOtherLayer, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RacerBodyTest, AGrownCapsuleIsLeftAsItIs) {
    body.SetJumpShape();
    // There is no ground in this test, so nothing but the check for an already grown capsule can
    // stop the shape from being applied again. If it were, the height would go back to 1.6.
    capsule->SetHeight(3.0f);  // a jump shape, changed by hand
    body.GrowIntoJumpShape(root->transform(), kGroundMask);
    EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
}

TEST_F(RacerBodyTest, TumblingTurnsOnlyAboutXAndRollingNotAtAll) {
    Rigidbody& rigid = *root->GetComponent<Rigidbody>();
    const struct {
        RigidbodyConstraints constraints;
        bool turnsAboutX;
    } cases[] = {{RacerBody::kTumbleConstraints, true}, {RacerBody::kRollConstraints, false}};
    for (const auto& test : cases) {
        body.Constrain(test.constraints);
        // All three spins start equal, so the axes that end at zero were stopped by the
        // constraints. The wider tolerance on x leaves room for a little damping over the five
        // steps.
        rigid.SetAngularVelocity({2, 2, 2});
        rigid.SetVelocity({1, 0, 1});
        Steps(5);
        EXPECT_EQ(rigid.constraints(), test.constraints);
        EXPECT_NEAR(rigid.angularVelocity().x, test.turnsAboutX ? 2.0f : 0.0f, 0.05f);
        EXPECT_NEAR(rigid.angularVelocity().y, 0.0f, 1e-4f);
        EXPECT_NEAR(rigid.angularVelocity().z, 0.0f, 1e-4f);
        EXPECT_NEAR(rigid.velocity().x, 0.0f, 1e-4f) << "the lane holds";
        EXPECT_NEAR(rigid.velocity().z, 1.0f, 1e-4f);
    }
}

TEST_F(RacerBodyTest, AnUnboundBodyOrOneWhosePartsAreGoneDoesNothing) {
    RacerBody unbound;
    unbound.SetRollShape();
    unbound.SetJumpShape();
    unbound.GrowIntoJumpShape(root->transform(), kGroundMask);
    // An unbound body must not reach the fixture's rigid body. FreezeAll is used because the root
    // does not have it otherwise, so a stray write would show below.
    unbound.Constrain(FreezeAll);
    // With no capsule to ask, the radius falls back to 1, which is neither the roll radius nor the
    // jump radius of this tuning.
    EXPECT_FLOAT_EQ(unbound.radius(), 1.0f);
    EXPECT_NE(root->GetComponent<Rigidbody>()->constraints(), FreezeAll);

    // The body was bound to this capsule and is not told that it goes, so each later call has to
    // notice the loss itself. The radius then falls back just as for an unbound body.
    engine.DestroyImmediate(capsule->gameObject());
    body.SetJumpShape();
    body.GrowIntoJumpShape(root->transform(), kGroundMask);
    EXPECT_FLOAT_EQ(body.radius(), 1.0f);
}

TEST_F(RacerBodyTest, WithoutItsTuningTheBodyTakesTheCodeDefaults) {
    RacerBody defaults;
    // An empty BoundSettings stands for missing tuning. The expected values are read from a fresh
    // OtherSettingsBase, so this test keeps holding when the defaults change.
    defaults.Bind(capsule, root->GetComponent<Rigidbody>(), BoundSettings<OtherSettingsBase>());
    defaults.SetJumpShape();
    EXPECT_FLOAT_EQ(capsule->radius(), OtherSettingsBase{}.jumpCapsuleRadius);
    EXPECT_FLOAT_EQ(capsule->height(), OtherSettingsBase{}.jumpCapsuleHeight);
}

}  // namespace
}  // namespace brickfall::testing
