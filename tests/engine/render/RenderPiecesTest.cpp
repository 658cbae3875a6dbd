// The geometry that lines, particles and segmented bodies hand to the renderer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/SegmentedRenderer.h"

namespace brickfall::testing {
namespace {

// Gives each test an engine and a camera 20 above the ground at x = 0, level with the middle of
// the line that runs from z = 0 to 10.
class RenderPiecesTest : public ::testing::Test {
protected:
    RenderPiecesTest() {
        GameObject& eye = engine.CreateGameObject("camera");
        eye.transform().SetPosition({0, 20, 5});
        camera = eye.AddComponent<Camera>();
    }
    // The widest x of the vertices at that z.
    static float HalfWidthAt(const ImmediateGeometry& geometry, float z) {
        float widest = 0.0f;
        for (const ImmediateVertex& vertex : geometry.vertices) {
            if (std::abs(vertex.position.z - z) < 1e-4f) {
                widest = std::max(widest, std::abs(vertex.position.x));
            }
        }
        return widest;
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(RenderPiecesTest, ALineWidensAndChangesColourAlongItsLength) {
    auto* line = engine.CreateGameObject("aim").AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    line->SetWidth(1.0f, 3.0f);
    // The first list holds colours with their times, the second alpha with its time; a single
    // alpha key keeps the line opaque throughout.
    line->SetColorGradient(Gradient({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}}, {{1.0f, 0.0f}}));
    line->material().SetMainTextureOffset({0.25f, 0});
    ImmediateGeometry geometry;
    line->BuildGeometry(*camera, geometry);

    // The vertices form a plain triangle list, three to a triangle, with no indices.
    ASSERT_EQ(geometry.vertices.size() % 3, 0u);
    // The width goes evenly from 1 to 3, so it is 2 at the middle point; the expected values are
    // half of 1, 2 and 3.
    EXPECT_NEAR(HalfWidthAt(geometry, 0.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(HalfWidthAt(geometry, 5.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(HalfWidthAt(geometry, 10.0f), 1.5f, 1e-4f);
    for (const ImmediateVertex& vertex : geometry.vertices) {
        const float t = vertex.position.z / 10.0f;  // red at the start, blue at the end
        EXPECT_NEAR(vertex.color.r, 1.0f - t, 1e-3f);
        EXPECT_NEAR(vertex.color.b, t, 1e-3f);
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-4f);  // faces a camera looking down
    }
    EXPECT_EQ(geometry.textureOffset, glm::vec2(0.25f, 0));  // scrolling moves the pattern
}

TEST_F(RenderPiecesTest, ALineOfOnePointDrawsNothing) {
    auto* line = engine.CreateGameObject("dot").AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}});
    ImmediateGeometry geometry;
    line->BuildGeometry(*camera, geometry);
    EXPECT_TRUE(geometry.vertices.empty());
}

TEST_F(RenderPiecesTest, PlayOnAwakeBurstPlaysAgainWheneverSwitchedOn) {
    GameObject& effect = engine.CreateGameObject("puff");
    auto* puff = effect.AddComponent<ParticleSystem>();
    auto& settings = puff->settings();
    settings.looping = false;
    settings.rateOverTime = 0.0f;
    // One burst of 5 at time 0. With the steady rate at zero, the particle count comes from bursts
    // alone.
    settings.bursts = {{0.0f, 5}};
    // Half a frame step, so the particles are still counted after the frame that bore them but are
    // gone well before the 20 further frames end.
    settings.startLifetime = 0.05f;
    HeadlessDriver driver(engine, 0.1f);
    driver.RunFrames(1);
    EXPECT_EQ(puff->particleCount(), 5);
    driver.RunFrames(20);
    EXPECT_FALSE(puff->isPlaying());
    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(puff->isPlaying());
    // Exactly one entry: switching off and on must neither lose the system nor list it twice.
    EXPECT_THAT(RenderList<ImmediateRenderer>::Of(engine).items(), ::testing::ElementsAre(puff))
        << "drawn again once switched on";
    driver.RunFrames(1);
    EXPECT_EQ(puff->particleCount(), 5);
}

TEST_F(RenderPiecesTest, ParticlesBurstPlayAndStopWithChildrenInWorldSpace) {
    GameObject& emitter = engine.CreateGameObject("confetti");
    auto* parent = emitter.AddComponent<ParticleSystem>();
    GameObject& sparks = engine.CreateGameObject("sparks");
    sparks.transform().SetParent(&emitter.transform(), false);
    auto* child = sparks.AddComponent<ParticleSystem>();
    for (ParticleSystem* system : {parent, child}) {
        auto& settings = system->settings();
        // Cleared before the first frame runs, so that frame must leave the count at zero until
        // Play is called.
        settings.playOnAwake = false;
        settings.rateOverTime = 0.0f;
        settings.bursts = {{0.0f, 12}, {0.5f, 8}};
        // Long life and no speed keep particles alive and in place, so the counts and positions
        // below depend on the bursts alone.
        settings.startLifetime = 10.0f;
        settings.startSpeed = 0.0f;
        settings.looping = false;
    }
    HeadlessDriver driver(engine, 0.1f);
    driver.RunFrames(1);
    EXPECT_EQ(parent->particleCount(), 0);

    parent->Play();  // and the child with it
    driver.RunFrames(1);
    EXPECT_EQ(parent->particleCount(), 12);
    EXPECT_EQ(child->particleCount(), 12);

    emitter.transform().SetPosition({5, 0, 0});  // live particles stay where they were born
    // These frames carry the system past 0.5 s, when the second burst adds 8 to the first 12.
    // Those 8 are born at the emitter's new position, x = 5.
    driver.RunFrames(5);
    EXPECT_EQ(parent->particleCount(), 20);
    ImmediateGeometry geometry;
    parent->BuildGeometry(*camera, geometry);
    const auto bornAtOrigin =
        std::count_if(geometry.vertices.begin(), geometry.vertices.end(),
                      [](const ImmediateVertex& v) { return v.position.x < 1; });
    // A particle is drawn as two triangles, 6 vertices, so the first burst gives 72. The limit of
    // x < 1 separates particles around 0 from those around 5.
    EXPECT_EQ(bornAtOrigin, 12 * 6);

    // Stops the child as well and removes live particles at once: both counts are zero without
    // another frame, though the particles had most of their 10 s left.
    parent->Stop(true, true);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(RenderPiecesTest, SegmentsRideOnTheirBones) {
    GameObject& body = engine.CreateGameObject("body");
    auto* renderer = body.AddComponent<SegmentedRenderer>();
    GameObject& arm = engine.CreateGameObject("arm");
    arm.transform().SetPosition({1, 2, 3});
    // Held through a Ref because the object is destroyed further down, after a segment has been
    // attached to it.
    Ref<GameObject> lostBone(engine.CreateGameObject("lost"));
    // The matrix places the mesh relative to its bone, here 0.5 up. The second segment leaves it
    // out.
    renderer->AddSegment({&arm.transform(), PrimitiveMesh::Get(PrimitiveType::Box),
                          glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0))});
    renderer->AddSegment({&lostBone->transform(), PrimitiveMesh::Get(PrimitiveType::Box)});
    engine.DestroyImmediate(*lostBone);

    // Turned after the segment was added, so CollectDraws must read the bone's pose when called
    // and not keep the one from AddSegment.
    arm.transform().SetEulerAngles({0, 90, 0});
    std::vector<MeshDraw> draws;
    renderer->CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);  // the segment whose bone is gone is skipped
    const glm::vec3 origin(draws[0].model * glm::vec4(0, 0, 0, 1));
    // The bone is at (1, 2, 3) and the offset runs along the axis of the turn, so it stays upright
    // and the origin lands at y = 2.5.
    EXPECT_NEAR(glm::distance(origin, glm::vec3(1, 2.5f, 3)), 0.0f, 1e-5f);
    // With w = 0 the vector is a direction and ignores the translation; a 90-degree turn about y
    // takes +z to +x.
    const glm::vec3 forward(draws[0].model * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace brickfall::testing
