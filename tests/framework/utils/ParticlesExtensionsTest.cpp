/*
 * Checks that ParticlesExtensions::SetColor changes the colour of particles emitted later, and
 * that the shipped example cycles its effect's start colour. Settings are read directly, while the
 * colours of live particles are taken from the geometry built for a camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utils/ParticlesExtensions.h"
#include "tests/support/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The colour of particles emitted before any start colour is set.
const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 0.5f};

// The colour of each live particle, oldest first, as the renderer draws them.
std::vector<glm::vec4> DrawnColors(const ParticleSystem& particles, const Camera& camera) {
    ImmediateGeometry geometry;
    particles.BuildGeometry(camera, geometry);
    std::vector<glm::vec4> colors;
    // Each particle takes six vertices, two triangles forming a quad, so the first vertex of every
    // six gives its colour.
    for (std::size_t quad = 0; quad < geometry.vertices.size(); quad += 6) {
        colors.push_back(geometry.vertices[quad].color);
    }
    return colors;
}

class ParticlesExtensionsTest : public ::testing::Test {
protected:
    Camera& NewCamera() { return *engine.CreateGameObject("camera").AddComponent<Camera>(); }

    // Declared before the engine so that it outlives it.
    CapturingLogSink log;
    Engine engine;
};

TEST_F(ParticlesExtensionsTest, SetColorGivesNewParticlesThatColourAndLeavesLiveOnes) {
    auto* particles = engine.CreateGameObject("sparks").AddComponent<ParticleSystem>();
    particles->settings().playOnAwake = false;
    // Long enough for the first two particles to be still live when the colours are read.
    particles->settings().startLifetime = 10.0f;
    particles->Emit(2);
    ParticlesExtensions::SetColor(*particles, kRed);
    particles->Emit(1);
    EXPECT_EQ(particles->settings().startColor, kRed);
    EXPECT_THAT(DrawnColors(*particles, NewCamera()), ElementsAre(kWhite, kWhite, kRed));
}

// The shipped example: an effect whose start colour cycles through two colours, one a second.
TEST_F(ParticlesExtensionsTest, TheExampleCyclesTheEffectsStartColour) {
    // The types must be known to the registry before the scene that uses them is loaded.
    TypeRegistry& registry = TypeRegistry::Of(engine);
    RenderTypes::Register(registry);
    FrameworkTypes::Register(registry);
    LoadExampleScene(engine, BRICKFALL_SOURCE_ASSETS, "examples/particle_color");
    const glm::vec4 warm{1.0f, 0.2f, 0.1f, 1.0f};
    const glm::vec4 cold{0.1f, 0.4f, 1.0f, 1.0f};
    // Four frames of 0.25 seconds make one second, which is one colour step. The checks after
    // frames 1, 5 and 9 therefore see warm, cold and warm again.
    HeadlessDriver frames(engine, 0.25f);
    frames.RunFrames(1);
    ParticleSystem* sparks = engine.Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->settings().startColor, warm);
    frames.RunFrames(4);
    EXPECT_EQ(sparks->settings().startColor, cold);
    frames.RunFrames(4);
    EXPECT_EQ(sparks->settings().startColor, warm);
    const std::vector<glm::vec4> drawn = DrawnColors(*sparks, NewCamera());
    EXPECT_THAT(drawn, ::testing::Contains(warm));
    // The start colour is warm again by now, so a cold particle must have kept the colour it was
    // emitted with.
    EXPECT_THAT(drawn, ::testing::Contains(cold));
    // White here would mean that a particle was emitted before the first colour was set.
    EXPECT_THAT(drawn, ::testing::Not(::testing::Contains(kWhite)));
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
