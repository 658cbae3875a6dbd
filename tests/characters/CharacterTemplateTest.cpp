/*
 * Runs the shipped character templates through spawning, racing, hits and effects, once per
 * template name. Spawn clones the template and calls Init; the tests then let simulated time pass
 * and look at the ragdoll, the animator and the effect objects. The effect tests take the set of
 * objects shown at rest as a baseline and judge later sets by their difference from it. The child
 * names Visual, Effects and Ragdoll and the bone paths are relied on throughout, so a template
 * that renames them fails here.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/CharacterTypes.h"
#include "characters/PlayerTypes.h"
#include "data/DataTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "presentation/feedback/FeedbackTypes.h"
#include "tests/characters/ShippedAssetsFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// Paths below Visual. The ragdoll keeps its limbs in a flat list under their last name only, and
// the number of entries matches the limb count expected of the puppet.
constexpr const char* kBones[] = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Head",
    "Hips/Spine/UpperArm_L",
    "Hips/Spine/UpperArm_L/LowerArm_L",
    "Hips/Spine/UpperArm_R",
    "Hips/Spine/UpperArm_R/LowerArm_R",
    "Hips/UpperLeg_L",
    "Hips/UpperLeg_L/LowerLeg_L",
    "Hips/UpperLeg_R",
    "Hips/UpperLeg_R/LowerLeg_R",
};

// The shipped character templates on the fixture's track.
class CharacterTemplateTest : public ShippedAssetsFixture,
                              public ::testing::WithParamInterface<const char*> {
protected:
    CharacterController& Spawn(const glm::vec3& at) {
        GameObject& racer = Clone(std::string("templates/characters/") + GetParam());
        auto* controller = racer.GetComponent<CharacterController>();
        EXPECT_NE(controller, nullptr);
        controller->Init(at, nullptr);
        return *controller;
    }

    // The effects under the racer's root that are switched on.
    static std::set<const GameObject*> ShownEffects(const CharacterController& racer) {
        // Looks at the direct children and their own active flag. Keeping the pointers lets tests
        // compare which effects are shown and not just how many.
        std::set<const GameObject*> shown;
        for (const Transform* effect : racer.transform().Find("Effects")->children()) {
            if (effect->gameObject().activeSelf()) {
                shown.insert(&effect->gameObject());
            }
        }
        return shown;
    }
    static bool Emits(const GameObject& effect) {
        const auto* particles = effect.GetComponent<ParticleSystem>();
        // An effect can be switched on and still have no particles, so being shown and emitting
        // are checked separately. Tests wait 0.1 seconds after starting an effect to let particles
        // appear.
        return particles && particles->particleCount() > 0;
    }

    // How far the ragdoll's limbs have strayed from their bones.
    static float LargestLimbGap(const GameObject& visual) {
        float gap = 0.0f;
        for (const char* bone : kBones) {
            // "Hips/Spine/Head" gives "Head". For "Hips" rfind finds no slash and returns npos;
            // adding 1 wraps to 0, so the whole string is kept.
            const std::string name = std::string(bone).substr(std::string(bone).rfind('/') + 1);
            const Transform* joint = visual.transform().Find(bone);
            const Transform* limb = visual.transform().Find("Ragdoll/" + name);
            gap = std::max(gap, glm::length(joint->position() - limb->position()));
        }
        return gap;
    }
};

TEST_P(CharacterTemplateTest, RacerIsWiredToItsColliderBodyAndRagdoll) {
    CharacterController& racer = Spawn({0, 1, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(racer.capsuleCollider(), nullptr);
    // The capsule sits on an object of its own and not on the racer's root.
    EXPECT_NE(&racer.capsuleCollider()->gameObject(), &racer.gameObject());
    EXPECT_FLOAT_EQ(racer.capsuleCollider()->radius(), settings->rollCapsuleRadius);
    ASSERT_NE(racer.puppet(), nullptr);
    EXPECT_EQ(racer.puppet()->limbCount(), 11);
    const Transform* visual = racer.transform().Find("Visual");
    ASSERT_NE(visual, nullptr);
    for (const char* bone : kBones) {
        EXPECT_NE(visual->Find(bone), nullptr) << bone;
    }
    EXPECT_EQ(racer.gameObject().CompareTag("Player"), std::string(GetParam()) == "player");
    EXPECT_EQ(racer.rigidBody()->constraints(), RacerBody::kRollConstraints);
}

TEST_P(CharacterTemplateTest, KnockedDownBodyFallsApartAndPullsItselfTogetherAgain) {
    GroundSlab(0, -10, 200);
    CharacterController& racer = Spawn({0, 0.6f, 0});
    const GameObject& visual = racer.transform().Find("Visual")->gameObject();
    Seconds(0.5f);
    racer.StartRace();
    Seconds(0.5f);
    // Kinematic limbs take the pose their bones had before the step, so a rolling racer's
    // (the player's controller rolls) trail them by one step of travel.
    const auto restingGap = [&] { return 0.05f + racer.rigidBody()->velocity().z * kStep; };
    EXPECT_LT(LargestLimbGap(visual), restingGap());
    racer.ApplyHit(false, false);
    // The body is down at 1.8 seconds, must be rolling again at 3.2, and gets another 0.2 seconds
    // for the limbs to return to their bones.
    Seconds(1.8f);
    EXPECT_GT(LargestLimbGap(visual), 0.1f);
    EXPECT_LT(LargestLimbGap(visual), 3.0f);  // the joints hold it together
    Seconds(1.4f);
    EXPECT_EQ(racer.state(), States::ROLLING);
    Seconds(0.2f);
    EXPECT_LT(LargestLimbGap(visual), restingGap());
    // A NaN would not show up in the gap, because std::max keeps its first argument when the
    // second is NaN; the position is therefore checked by itself.
    EXPECT_TRUE(std::isfinite(racer.transform().position().z));
}

TEST_P(CharacterTemplateTest, RaceAndHitsPlayTheCharacterAnimator) {
    GroundSlab(0, -10, 200);
    CharacterController& racer = Spawn({0, 0.6f, 0});
    const auto* animator = racer.transform().Find("Visual")->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    racer.StartRace();
    Seconds(0.4f);
    // The run style is drawn at random, so only the common prefix of the state names can be
    // expected.
    EXPECT_THAT(animator->currentStateName(), ::testing::StartsWith("Run_"));
    racer.ApplyHit(false, false);
    Seconds(0.4f);
    EXPECT_EQ(animator->currentStateName(), "Knockdown");
}

TEST_P(CharacterTemplateTest, EachOnFireLevelShowsAFireOfItsOwn) {
    // The shipped values are copied into the fixture's settings before Spawn, so the racer and the
    // loop below work with the shipped list of levels.
    const auto shipped = AssetDatabase::Of(engine)->LoadAsset<OtherSettingsBase>("settings/other");
    ASSERT_NE(shipped, nullptr);
    *settings = *shipped;
    CharacterController& racer = Spawn({0, 1, 0});
    // Level 0 has no fire, so what is shown now is the baseline that is subtracted at each level.
    const std::set<const GameObject*> dust = ShownEffects(racer);
    std::set<const GameObject*> fires;
    const int levels = static_cast<int>(settings->onFireData.size());
    for (int level = 1; level < levels; ++level) {
        racer.onFireMeter()->IncreaseOnFire();
        Seconds(0.1f);
        std::set<const GameObject*> shown = ShownEffects(racer);
        for (const GameObject* effect : dust) {
            shown.erase(effect);
        }
        // Asserted before begin() is dereferenced. Exactly one effect besides the dust means the
        // fire of the previous level was switched off.
        ASSERT_EQ(shown.size(), 1u) << "level " << level;
        EXPECT_TRUE(Emits(**shown.begin())) << "level " << level;
        fires.insert(*shown.begin());
    }
    // A fire shared by two levels would appear once in the set and make it too small: with four
    // levels, three different fires are needed.
    EXPECT_EQ(fires.size(), static_cast<std::size_t>(levels - 1));
    // A single decrease, even from the highest level, must leave no fire shown at all.
    racer.onFireMeter()->DecreaseOnFire();
    EXPECT_EQ(ShownEffects(racer), dust);
}

TEST_P(CharacterTemplateTest, DustAndRollPowerupEffectsPlayOnlyWhenStarted) {
    GroundSlab(0, -10, 200);
    CharacterController& racer = Spawn({0, 0.6f, 0});
    Seconds(0.5f);
    const std::set<const GameObject*> dust = ShownEffects(racer);
    ASSERT_EQ(dust.size(), 2u) << "roll and jump dust";
    for (const GameObject* effect : dust) {
        // The dust objects are switched on from the start but stay without particles until played.
        EXPECT_FALSE(Emits(*effect)) << effect->name();
    }
    racer.effects()->PlayJumpFx();
    Seconds(0.1f);
    // Exactly one of the two dust effects may start; the roll dust must stay quiet.
    EXPECT_EQ(std::count_if(dust.begin(), dust.end(), [](auto* e) { return Emits(*e); }), 1);

    auto* effects = racer.GetComponent<CharacterEffects>();
    // Each setter is switched off before the next is tried, with no wait in between, so the
    // expected size of dust plus one also shows that switching off hides the effect at once.
    for (auto show : {&CharacterEffects::SetRollPowerupFxActive,
                      &CharacterEffects::SetRollPowerupStopFxActive}) {
        (effects->*show)(true);
        Seconds(0.1f);
        std::set<const GameObject*> shown = ShownEffects(racer);
        ASSERT_EQ(shown.size(), dust.size() + 1);
        for (const GameObject* effect : shown) {
            if (!dust.contains(effect)) {
                EXPECT_TRUE(Emits(*effect)) << effect->name();
            }
        }
        (effects->*show)(false);
    }
    EXPECT_EQ(ShownEffects(racer), dust);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// These names complete the path used in Spawn; a template added here goes through all the tests
// above.
INSTANTIATE_TEST_SUITE_P(Shipped, CharacterTemplateTest,
                         ::testing::Values("player", "bot_cap", "bot_crest", "bot_backpack"));

}  // namespace
}  // namespace brickfall::testing
