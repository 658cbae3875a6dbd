#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShadowBox.h"

namespace brickfall::testing {
namespace {

constexpr int kTexels = 1024;

struct Pose {
    const char* name;
    glm::vec3 cameraAt;
    glm::vec3 cameraAngles;
    glm::vec3 lightAngles;
};

void PrintTo(const Pose& pose, std::ostream* out) {
    *out << pose.name;
}

// A portrait camera and a sun, as a race films them.
class ShadowBoxTest : public ::testing::TestWithParam<Pose> {
protected:
    ShadowBoxTest() {
        GameObject& eye = engine.CreateGameObject("Camera");
        eye.transform().SetPosition(GetParam().cameraAt);
        eye.transform().SetEulerAngles(GetParam().cameraAngles);
        camera = eye.AddComponent<Camera>();
        camera->SetPixelSize({720, 1280});
        GameObject& sun = engine.CreateGameObject("Sun");
        sun.transform().SetEulerAngles(GetParam().lightAngles);
        light = sun.AddComponent<Light>();
    }

    // The light's clip coordinates of a world point.
    static glm::vec3 InBox(const ShadowBox& box, const glm::vec3& world) {
        const glm::vec4 clip = box.viewProjection() * glm::vec4(world, 1.0f);
        return glm::vec3(clip) / clip.w;
    }
    static bool Inside(const glm::vec3& clip) {
        return glm::all(glm::lessThanEqual(glm::abs(clip), glm::vec3(1.0f + 1e-4f)));
    }
    // A point the camera sees at viewport (x, y), `distance` in front of it.
    glm::vec3 Seen(float x, float y, float distance) const {
        return camera->ViewportToWorldPoint({x, y, distance});
    }

    Engine engine;
    Camera* camera = nullptr;
    Light* light = nullptr;
};

// Whatever the camera sees within the shadow distance gets a place on the map.
TEST_P(ShadowBoxTest, HoldsEveryPointTheCameraSeesWithinTheShadowDistance) {
    const ShadowBox box(*camera, *light, kTexels);
    const float distance = ShadowBox::ShadowedDistance(*camera, *light);
    for (float x : {0.0f, 0.3f, 1.0f}) {
        for (float y : {0.0f, 0.5f, 1.0f}) {
            for (float depth : {camera->nearClipPlane(), 10.0f, distance}) {
                const glm::vec3 clip = InBox(box, Seen(x, y, depth));
                EXPECT_TRUE(Inside(clip)) << x << ", " << y << " at " << depth << " m: " << clip.x
                                          << ", " << clip.y << ", " << clip.z;
            }
        }
    }
}

// A tower behind the camera's view, between it and the sun, still casts into the view: its
// top must lie in the box's depth or its shadow is lost, and it is once it is included.
TEST_P(ShadowBoxTest, DeepensTowardTheLightForACasterOutsideTheView) {
    ShadowBox box(*camera, *light, kTexels);
    const glm::vec3 ground = Seen(0.5f, 0.3f, 12.0f);
    const glm::vec3 towardLight = -light->transform().forward();
    const glm::vec3 top = ground + towardLight * 200.0f;
    const Bounds tower{(ground + top) * 0.5f, glm::abs(top - ground) * 0.5f + glm::vec3(0.5f)};
    EXPECT_FALSE(Inside(InBox(box, top)));
    box.Include(tower);
    for (const glm::vec3& corner : tower.Corners()) {
        const glm::vec3 clip = InBox(box, corner);
        if (std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f) {
            EXPECT_LE(clip.z, 1.0f);
            EXPECT_GE(clip.z, -1.0f);
        }
    }
}

// A caster beside the box, however tall, does not stretch its depth.
TEST_P(ShadowBoxTest, IgnoresACasterThatCannotShadowTheView) {
    ShadowBox box(*camera, *light, kTexels);
    const glm::mat4 before = box.viewProjection();
    const glm::vec3 aside = Seen(0.5f, 0.5f, 10.0f) + camera->transform().right() * 500.0f;
    box.Include({aside, glm::vec3(1.0f, 300.0f, 1.0f)});
    EXPECT_EQ(box.viewProjection(), before);
}

// As the camera glides forward the map's texel grid stays put on the ground (it moves in
// whole texels), so shadow edges hold still instead of crawling.
TEST_P(ShadowBoxTest, MovesInWholeTexelsAsTheCameraGlides) {
    const glm::vec3 mark = Seen(0.5f, 0.2f, 8.0f);
    const glm::vec3 before = InBox(ShadowBox(*camera, *light, kTexels), mark);
    camera->transform().SetPosition(GetParam().cameraAt + glm::vec3(0.013f, 0.0f, 0.37f));
    const glm::vec3 after = InBox(ShadowBox(*camera, *light, kTexels), mark);
    for (int axis = 0; axis < 2; ++axis) {
        const float texels = (after[axis] - before[axis]) * 0.5f * kTexels;
        EXPECT_NEAR(texels, std::round(texels), 0.01f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ShadowBoxTest,
    ::testing::Values(Pose{"FollowingARacer", {0, 6, -8}, {25, 0, 0}, {50, -30, 0}},
                      Pose{"TurnedAndLow", {20, 2, 40}, {5, 120, 0}, {35, 160, 0}},
                      Pose{"SunStraightDown", {0, 10, 0}, {40, 0, 0}, {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fog hides everything past its end, so shadows stop there; and never past the camera's far plane.
TEST(ShadowedDistanceTest, EndsAtTheFogOrTheFarPlaneWhenNearer) {
    Engine engine;
    Camera& camera = *engine.CreateGameObject("Camera").AddComponent<Camera>();
    Light& light = *engine.CreateGameObject("Sun").AddComponent<Light>();
    light.shadowDistance = 40.0f;
    EXPECT_FLOAT_EQ(ShadowBox::ShadowedDistance(camera, light), 40.0f);
    camera.SetFog(true, glm::vec3(1.0f), 5.0f, 25.0f);
    EXPECT_FLOAT_EQ(ShadowBox::ShadowedDistance(camera, light), 25.0f);
    camera.SetFog(false, glm::vec3(1.0f), 5.0f, 25.0f);
    camera.SetClipPlanes(0.3f, 30.0f);
    EXPECT_FLOAT_EQ(ShadowBox::ShadowedDistance(camera, light), 30.0f);
}

}  // namespace
}  // namespace brickfall::testing
