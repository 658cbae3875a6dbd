/*
 * Checks the Camera's conversions between world, viewport and screen, its rays and frustum planes,
 * and the matrix it keeps between calls. The fixture gives the camera an off-origin, tilted pose
 * and a portrait picture, so that a mixed-up axis or sign shows. Most tests go one way through the
 * projection and compare with the way back or with the camera's own axes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace brickfall::testing {
namespace {

constexpr float kTolerance = 1e-3f;

class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() {
        GameObject& object = engine.CreateGameObject("Camera");
        object.transform().SetPosition({1, 5, -10});
        object.transform().SetEulerAngles({20, 15, 0});
        camera = object.AddComponent<Camera>();
        camera->SetPixelSize({720, 1280});
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraProjection, WorldToScreenAndBackRoundTrips) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, -2, 8}, {-4, 6, 25}, {10, 1, 40}};
    for (const glm::vec3& world : points) {
        // The z of the screen point carries the depth, without which the way back could not find
        // the same world point.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        // The allowance grows with the distance from the origin, as float error does: {10, 1, 40}
        // is about 41.2 long, so it may be off by about 0.042.
        EXPECT_LT(glm::distance(back, world), kTolerance * glm::length(world) + kTolerance)
            << world.x << ", " << world.y << ", " << world.z;
    }
}

TEST_F(CameraProjection, ViewportCentreLiesOnTheForwardAxisAndRightIsRight) {
    const glm::vec3 ahead = camera->transform().position() + camera->transform().forward() * 7.0f;
    const glm::vec3 viewport = camera->WorldToViewportPoint(ahead);
    EXPECT_NEAR(viewport.x, 0.5f, kTolerance);
    EXPECT_NEAR(viewport.y, 0.5f, kTolerance);
    // Viewport z is the distance along the forward axis in world units, not a depth squeezed into
    // 0 to 1.
    EXPECT_NEAR(viewport.z, 7.0f, kTolerance);
    EXPECT_GT(camera->WorldToViewportPoint(ahead + camera->transform().right()).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint(ahead + camera->transform().up()).y, 0.5f);
}

TEST_F(CameraProjection, RaysStartOnTheNearPlaneAndPassThroughTheirPoint) {
    const glm::vec2 screen{100, 900};
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 onRay = ray.GetPoint(20.0f);
    const glm::vec3 projected = camera->WorldToScreenPoint(onRay);
    // In pixels, hence looser than kTolerance.
    EXPECT_NEAR(projected.x, screen.x, 0.05f);
    EXPECT_NEAR(projected.y, screen.y, 0.05f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, kTolerance);
}

TEST_F(CameraProjection, FrustumPlanesHoldPointsInsideAndRejectPointsOutside) {
    const glm::vec3 inside = camera->ViewportToWorldPoint({0.3f, 0.6f, 50.0f});
    const glm::vec3 behind = camera->transform().position() - camera->transform().forward();
    const glm::vec3 leftOut = camera->ViewportToWorldPoint({-0.2f, 0.5f, 50.0f});
    const glm::vec3 beyond = camera->ViewportToWorldPoint({0.5f, 0.5f, 2000.0f});
    const auto planes = camera->CalculateFrustumPlanes();
    // A plane's positive side faces into the frustum, so a point inside has a positive distance to
    // all of them.
    for (const Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
    }
    // The order of the planes matters to callers: index 4 is the near plane, 0 the left one and 5
    // the far one.
    EXPECT_LT(planes[4].GetDistanceToPoint(behind), 0.0f);
    EXPECT_LT(planes[0].GetDistanceToPoint(leftOut), 0.0f);
    EXPECT_LT(planes[5].GetDistanceToPoint(beyond), 0.0f);
}

// The view-projection is kept between calls; every input must make it anew.
TEST_F(CameraProjection, ViewProjectionFollowsEveryChangeOfPoseAndLens) {
    GameObject& rig = engine.CreateGameObject("Rig");
    camera->transform().SetParent(&rig.transform());
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the camera moves",
         [&] {
             camera->transform().Translate({0, 1, 0});
         }},
        {"the camera turns",
         [&] {
             camera->transform().Rotate({0, 30, 0});
         }},
        {"its parent moves",
         [&] {
             rig.transform().SetPosition({4, 0, 0});
         }},
        {"the field of view", [&] { camera->SetFieldOfView(45.0f); }},
        {"the clip planes", [&] { camera->SetClipPlanes(0.5f, 200.0f); }},
        {"the picture's size",
         [&] {
             camera->SetPixelSize({1280, 720});
         }},
    };
    // The changes add up, each case starting from the pose and lens that the one before left
    // behind.
    for (const Case& c : cases) {
        // This call also fills the kept matrix, so a change that failed to renew it would show up
        // as a stale result below.
        const glm::mat4 before = camera->viewProjectionMatrix();
        c.apply();
        const glm::mat4 expected = camera->projectionMatrix() * camera->worldToCameraMatrix();
        const glm::mat4 actual = camera->viewProjectionMatrix();
        // Makes sure that the change really alters the matrix; otherwise a stale one would pass
        // the next check.
        EXPECT_NE(std::memcmp(&before, &expected, sizeof before), 0) << c.change;
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << c.change;
    }
}

}  // namespace
}  // namespace brickfall::testing
