/*
 * Checks where and when a racer's particle effects appear: jump dust on nearby ground, roll dust
 * and fire that ignore the racer's own rotation, and the switch that ends them together. Each test
 * builds a racer through the looks fixture, calls its effects component directly and then inspects
 * the child objects by path, so no race has to run.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/characters/LooksFixture.h"

namespace brickfall::testing {
namespace {

class CharacterEffectsTest : public LooksFixture {
protected:
    CharacterEffectsTest() {
        GameObject& ground = Ground();
        ground.SetLayer(2);
    }
    // The path may lead through several children, as "JumpDust/Ring" does. The result is
    // dereferenced unchecked, so it must name an object with a particle system.
    static ParticleSystem& Effect(GameObject& racer, const std::string& path) {
        return *Child(racer, path).GetComponent<ParticleSystem>();
    }
};

struct JumpCase {
    float height;
    bool dust;
};

class JumpDustTest : public CharacterEffectsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpDustTest, DustRisesFromTheGroundOnlyWhenItIsNearBelow) {
    GameObject& racer = Racer({0, GetParam().height, 3});
    Steps(1);
    racer.GetComponent<CharacterEffects>()->PlayJumpFx();
    ParticleSystem& dust = Effect(racer, "JumpDust");
    EXPECT_EQ(dust.isPlaying(), GetParam().dust);
    EXPECT_EQ(Effect(racer, "JumpDust/Ring").isPlaying(), GetParam().dust) << "with its children";
    if (GetParam().dust) {
        // The dust belongs on the ground surface at y 0, under the racer at z 3, and not at the
        // height the racer jumped from.
        EXPECT_NEAR(dust.transform().position().y, 0.0f, 1e-3f);
        EXPECT_NEAR(dust.transform().position().z, 3.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(dust.transform().forward(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f)
            << "pointing up";
    }
}

// Dust still appears from 1.9 up and no longer from 2.5, so the reach of the ground check ends
// between the two.
INSTANTIATE_TEST_SUITE_P(Heights, JumpDustTest,
                         ::testing::Values(JumpCase{0.5f, true}, JumpCase{1.9f, true},
                                           JumpCase{2.5f, false}));

TEST_F(CharacterEffectsTest, RollEffectsFollowTheRootUprightInTheWorld) {
    GameObject& racer = Racer({0, 0.5f, 10});
    racer.GetComponent<OnFireMeter>()->IncreaseOnFire();
    // A rolling root turns; its effects must not.
    racer.transform().SetRotation(glm::angleAxis(glm::radians(130.0f), glm::vec3(1, 0, 0)));
    racer.GetComponent<CharacterEffects>()->UpdateRollFx();
    const Transform& dust = Child(racer, "RollDust").transform();
    const Transform& fire = Child(racer, "Fire_0").transform();
    // The offsets are in world axes: from the root at (0, 0.5, 10) the dust sits 0.3 lower and 0.4
    // behind, the fire 0.5 higher. Turned along with the root by 130 degrees, the fire would end
    // up below it instead.
    EXPECT_NEAR(glm::distance(dust.position(), glm::vec3(0, 0.2f, 9.6f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(fire.position(), glm::vec3(0, 1.0f, 10)), 0.0f, 1e-4f);
    for (const Transform* effect : {&dust, &fire}) {
        EXPECT_NEAR(glm::dot(effect->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    }
}

TEST_F(CharacterEffectsTest, RollDustStartsOnlyWhileTheRacerHasNotFinished) {
    GameObject& racer = Racer();
    auto* effects = racer.GetComponent<CharacterEffects>();
    // The argument is the racer's finishing place; with a real place such as 2 the dust must stay
    // off.
    effects->PlayRollFX(2);
    EXPECT_FALSE(Effect(racer, "RollDust").isPlaying());
    effects->PlayRollFX(CharacterController::kNotFinished);
    EXPECT_TRUE(Effect(racer, "RollDust").isPlaying());
    effects->StopRollFX();
    EXPECT_FALSE(Effect(racer, "RollDust").isPlaying());
}

TEST_F(CharacterEffectsTest, StopAllSwitchesOffEveryEffect) {
    GameObject& racer = Racer({0, 1, 0});
    auto* effects = racer.GetComponent<CharacterEffects>();
    racer.GetComponent<OnFireMeter>()->IncreaseOnFire();
    effects->PlayRollFX(CharacterController::kNotFinished);
    // At height 1 the ground is near enough for the jump dust to start, so the later check that it
    // stopped means something.
    effects->PlayJumpFx();
    effects->SetRollPowerupFxActive(true);
    effects->SetRollPowerupStopFxActive(true);
    effects->StopAllFx();
    for (const char* effect : {"RollDust", "JumpDust", "JumpDust/Ring"}) {
        EXPECT_FALSE(Effect(racer, effect).isPlaying()) << effect;
    }
    // These are switched as whole objects, so their active flag is checked rather than a particle
    // system's playing state.
    for (const char* shown : {"Fire_0", "RollPowerup", "RollPowerupStop"}) {
        EXPECT_FALSE(Child(racer, shown).activeSelf()) << shown;
    }
}

}  // namespace
}  // namespace brickfall::testing
