// The knock-down as the ragdoll lives it: weights along the two curves, the joints' limits and
// self-contacts, and whether a knock-down is under way.
#include <gtest/gtest.h>

#include "characters/RagdollBlend.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

// A curve whose value equals its input, so the weights expected from it are simply the progress.
const AnimationCurve kLinear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

// Hips and a thigh hanging below them, following two bones high above the ground.
class RagdollBlendTest : public PhysicsFixture {
protected:
    // The limbs are placed exactly where their bones are: the hips at 5 and the thigh at 5 - 1 =
    // 4. The ragdoll therefore starts in its pose, and later distances measure only what the blend
    // did.
    RagdollBlendTest() {
        hipsBone = &engine.CreateGameObject("HipsBone").transform();
        hipsBone->SetPosition({0, 5, 0});
        Transform& thighBone = engine.CreateGameObject("ThighBone").transform();
        thighBone.SetParent(hipsBone, false);
        thighBone.SetLocalPosition({0, -1, 0});
        ragdoll = engine.CreateGameObject("Ragdoll").AddComponent<ActiveRagdoll>();
        hips = Limb("Hips", {0, 5, 0});
        Rigidbody* thigh = Limb("Thigh", {0, 4, 0});
        // The joint sits on the thigh and names the hips as its other end, which gives the ragdoll
        // a joint whose limits can be switched.
        thigh->gameObject().AddComponent<CharacterJoint>()->SetConnectedBody(hips);
        ragdoll->AddLimb(*hipsBone, *hips);
        ragdoll->AddLimb(thighBone, *thigh);
        blend.Bind(ragdoll);
    }
    Rigidbody* Limb(const std::string& name, const glm::vec3& at) {
        return Box(name, at, {0.4f, 0.9f, 0.4f}, Kind::Dynamic).GetComponent<Rigidbody>();
    }
    // Pin and muscle weights move together.
    float weight() const {
        // The check is part of the getter, so each test that reads the weight also proves that the
        // two have not drifted apart.
        EXPECT_FLOAT_EQ(ragdoll->pinWeight(), ragdoll->muscleWeight());
        return ragdoll->pinWeight();
    }
    // The joint limits and the contacts between limbs are switched together. Reading them through
    // one getter checks that and lets the tests name a single value.
    bool jointsAndContacts() const {
        EXPECT_EQ(ragdoll->angularLimits(), ragdoll->internalCollisions());
        return ragdoll->angularLimits();
    }

    Transform* hipsBone = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
    Rigidbody* hips = nullptr;
    RagdollBlend blend;
};

TEST_F(RagdollBlendTest, AKnockDownGoesLimpAlongItsCurve) {
    blend.BeginKnockdown();
    EXPECT_TRUE(blend.knockedDown());
    EXPECT_EQ(ragdoll->mode(), ActiveRagdoll::Mode::Active);
    EXPECT_TRUE(jointsAndContacts());
    // The curve starts flat and gets steeper, so it differs from a straight line between its ends.
    // Weights that ignored the curve and used 1 - progress would fail at 0.25 and 0.5.
    const AnimationCurve easeIn({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    const struct {
        float progress, weight;
    } steps[] = {{0.0f, 1.0f},
                 {0.25f, 1.0f - easeIn.Evaluate(0.25f)},
                 {0.5f, 1.0f - easeIn.Evaluate(0.5f)},
                 {1.0f, 0.0f}};
    for (const auto& step : steps) {
        blend.IntoRagdoll(easeIn, step.progress);
        EXPECT_NEAR(weight(), step.weight, 1e-5f) << "at " << step.progress;
    }
    // Limp needs no curve: it leaves both weights at zero, and only Recovered or Reset ends the
    // knock-down.
    blend.Limp();
    EXPECT_FLOAT_EQ(weight(), 0.0f);
    EXPECT_TRUE(blend.knockedDown()) << "limp is still knocked down";
}

// A point on the way back up, and whether the joints are still limited and the limbs still collide
// there.
struct RecoveryCase {
    float progress;
    bool jointsAndContacts;
};

class RagdollRecoveryTest : public RagdollBlendTest,
                            public ::testing::WithParamInterface<RecoveryCase> {};

// The joints stay limited, and the limbs apart, until the pose has more than half its hold.
TEST_P(RagdollRecoveryTest, GettingUpTakesHoldAlongItsCurveAndLoosensThePastHalfStrength) {
    blend.BeginKnockdown();
    blend.Limp();
    // BackToAnim returns the weight it has set, which is the curve's value at this progress.
    EXPECT_FLOAT_EQ(blend.BackToAnim(kLinear, GetParam().progress), GetParam().progress);
    EXPECT_FLOAT_EQ(weight(), GetParam().progress);
    EXPECT_EQ(jointsAndContacts(), GetParam().jointsAndContacts);
    // Even at full progress the ragdoll stays active and counts as knocked down. Reaching the end
    // of the curve is not enough; the caller has to call Recovered.
    EXPECT_EQ(ragdoll->mode(), ActiveRagdoll::Mode::Active);
    EXPECT_TRUE(blend.knockedDown());
}

// The change comes strictly above one half: 0.5 still keeps the limits and contacts, 0.6 does not.
INSTANTIATE_TEST_SUITE_P(Progress, RagdollRecoveryTest,
                         ::testing::Values(RecoveryCase{0.0f, true}, RecoveryCase{0.5f, true},
                                           RecoveryCase{0.6f, false}, RecoveryCase{1.0f, false}));

TEST_F(RagdollBlendTest, ALimpRagdollFallsAndARecoveredOneIsBackOnItsBones) {
    blend.BeginKnockdown();
    blend.Limp();
    // The limp body gets time to fall well away from its bones, so the return checked at the end
    // is a real move and not a leftover from the start.
    Steps(40);
    EXPECT_LT(hips->position().y, 3.5f) << "nothing holds a limp body up";
    blend.Recovered();
    EXPECT_FALSE(blend.knockedDown());
    EXPECT_EQ(ragdoll->mode(), ActiveRagdoll::Mode::Kinematic);
    EXPECT_FLOAT_EQ(weight(), 1.0f);
    // Recovered does not touch the joints. BackToAnim never ran here, so the limits and contacts
    // switched on by BeginKnockdown are still on.
    EXPECT_TRUE(jointsAndContacts()) << "a freeze mid-fall keeps the joints as they were";
    // The bodies are checked only after a physics step has run in kinematic mode, so they have had
    // the chance to follow their bones again.
    Steps(1);
    EXPECT_LT(glm::distance(hips->position(), hipsBone->position()), 1e-4f);
}

// Reset differs from Recovered in one point: it also switches off the joint limits and the
// contacts between limbs, whatever stage the knock-down had reached.
TEST_F(RagdollBlendTest, AResetPinsTheRagdollAndFreesItsJoints) {
    blend.BeginKnockdown();
    blend.Limp();
    blend.Reset();
    EXPECT_FALSE(blend.knockedDown());
    EXPECT_EQ(ragdoll->mode(), ActiveRagdoll::Mode::Kinematic);
    EXPECT_FLOAT_EQ(weight(), 1.0f);
    EXPECT_FALSE(jointsAndContacts());
}

TEST_F(RagdollBlendTest, WithoutARagdollOnlyTheKnockDownIsKept) {
    RagdollBlend bare;
    EXPECT_EQ(bare.puppet(), nullptr);
    bare.BeginKnockdown();
    bare.IntoRagdoll(kLinear, 0.5f);
    // The curve's value comes back even with no ragdoll to apply it to, so a caller can use the
    // result without checking for one.
    EXPECT_FLOAT_EQ(bare.BackToAnim(kLinear, 0.7f), 0.7f);
    EXPECT_TRUE(bare.knockedDown());
    bare.Recovered();
    EXPECT_FALSE(bare.knockedDown());

    // Here the ragdoll disappears after Bind. The blend must then answer with a null puppet, while
    // the knock-down flag works as before.
    engine.DestroyImmediate(ragdoll->gameObject());
    blend.BeginKnockdown();
    EXPECT_EQ(blend.puppet(), nullptr);
    EXPECT_TRUE(blend.knockedDown());
}

}  // namespace
}  // namespace brickfall::testing
