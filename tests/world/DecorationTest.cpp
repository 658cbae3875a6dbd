/*
 * Checks two decorative behaviours by stepping the engine: a rotator, by where its forward vector
 * ends up, and a particle toggle, by calling its methods by name and reading the state of the
 * effects it lists.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/world/ObstacleFixture.h"
#include "world/ParticlesToggle.h"
#include "world/SimpleRotator.h"

namespace brickfall::testing {
namespace {

using DecorationTest = ObstacleFixture;

TEST_F(DecorationTest, RotatorTurnsAboutWorldAxes) {
    GameObject& sign = engine.CreateGameObject("sign");
    // Tilted, so a turn about its own y would differ from one about the world's.
    sign.transform().SetEulerAngles({0, 0, 90});
    // 90 degrees a second for 50 steps of 0.02 is a quarter turn, taking forward from +z to +x.
    // About the sign's own tilted y, forward would end on the y axis instead.
    sign.AddComponent<SimpleRotator>()->rotationPerAxis = {0, 90, 0};
    Steps(50);
    const glm::vec3 forward = sign.transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(DecorationTest, ParticlesToggleStopsAndStartsEveryListedEffectByName) {
    GameObject& torch = engine.CreateGameObject("torch");
    ParticleSystem* effects[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& child = engine.CreateGameObject(i == 0 ? "Sparks" : "Smoke");
        child.transform().SetParent(&torch.transform());
        effects[i] = child.AddComponent<ParticleSystem>();
    }
    // The named children must exist by now, because AddConfigured resolves the references before
    // it returns.
    auto& toggle =
        AddConfigured<ParticlesToggle>(torch, R"({ "_particles": ["Sparks", "Smoke"] })");
    Steps(1);
    // Without this, the stopped checks below could pass on effects that had not started.
    ASSERT_TRUE(effects[0]->isPlaying());
    ASSERT_TRUE(toggle.CallMethod("StopEmmit"));
    EXPECT_FALSE(effects[0]->isPlaying());
    EXPECT_FALSE(effects[1]->isPlaying());
    ASSERT_TRUE(toggle.CallMethod("StartEmmit"));
    EXPECT_TRUE(effects[0]->isPlaying());
    EXPECT_TRUE(effects[1]->isPlaying());
}

}  // namespace
}  // namespace brickfall::testing
