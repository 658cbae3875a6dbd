/*
 * Checks the walls that Boundaries puts at the sides of the camera's view: they lie in the frustum
 * planes, move with the camera and hold back a flying body, and bad settings are reported. The
 * fixture builds a camera with a "Walls" object below it. Each test then adds Boundaries to that
 * object from its own JSON fields, and Wall looks up the results by name under the camera.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/render/Camera.h"
#include "tests/world/ObstacleFixture.h"
#include "world/Boundaries.h"

namespace brickfall::testing {
namespace {

class ScreenWallsTest : public ObstacleFixture {
protected:
    void SetUp() override {
        cameraObject = &engine.CreateGameObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 5, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize({720, 1280});
        holder = &engine.CreateGameObject("Walls");
        // Being a child of the camera is what lets the "_camera": ".." path in the tests reach it.
        holder->transform().SetParent(&cameraObject->transform());
    }

    GameObject* Wall(int index) const {
        // The walls are looked for under the camera, not under the holder that carries Boundaries.
        Transform* wall = cameraObject->transform().Find("Plane " + std::to_string(index));
        return wall ? &wall->gameObject() : nullptr;
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(ScreenWallsTest, LieInTheSidePlanesOfTheViewAndTravelWithTheCamera) {
    const auto planes = camera->CalculateFrustumPlanes();
    // _layer is a bit mask: 512 is 1 << 9, so the walls must land on layer 9.
    AddConfigured<Boundaries>(*holder, R"({ "_camera": "..", "_layer": 512 })");
    for (int side = 0; side < 2; ++side) {
        GameObject* wall = Wall(side);
        ASSERT_NE(wall, nullptr) << side;
        EXPECT_EQ(wall->layer(), 9);
        EXPECT_NEAR(planes[side].GetDistanceToPoint(wall->transform().position()), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(wall->transform().up(), planes[side].normal), 1.0f, 1e-5f);
    }
    const glm::vec3 before = Wall(0)->transform().position();
    cameraObject->transform().SetPosition({0, 5, 30});
    // The camera went from z -10 to 30, so a wall that rides along moves 40.
    EXPECT_NEAR(Wall(0)->transform().position().z, before.z + 40.0f, 1e-3f);
    EXPECT_EQ(Wall(2), nullptr);
}

TEST_F(ScreenWallsTest, KeepAPieceFlyingSidewaysInView) {
    AddConfigured<Boundaries>(*holder, R"({ "_camera": "..", "_layer": 1 })");
    GameObject& piece = Box("piece", {0, 2, 5}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    piece.GetComponent<Rigidbody>()->SetUseGravity(false);
    piece.GetComponent<Rigidbody>()->SetVelocity({-20, 0, 0});
    Steps(100);
    const auto planes = camera->CalculateFrustumPlanes();
    // Distance is positive on the inner side of the plane, so the piece's centre may end at most
    // 0.5 outside it.
    EXPECT_GT(planes[0].GetDistanceToPoint(piece.transform().position()), -0.5f);
}

struct BadWallsCase {
    const char* fields;
    const char* error;
    int wallLayer;  // -1: no walls
};

class BadScreenWallsTest : public ScreenWallsTest,
                           public ::testing::WithParamInterface<BadWallsCase> {};

TEST_P(BadScreenWallsTest, SaysWhatIsWrong) {
    // The sink has to be in place first, because the error is expected from adding the component,
    // with no step in between.
    CapturingLogSink log;
    AddConfigured<Boundaries>(*holder, GetParam().fields);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{GetParam().error});
    if (GetParam().wallLayer < 0) {
        EXPECT_EQ(Wall(0), nullptr);
    } else {
        ASSERT_NE(Wall(1), nullptr);
        EXPECT_EQ(Wall(1)->layer(), GetParam().wallLayer);
    }
}

// A mask of 3 has bits 0 and 1 set and so names two layers; the walls are still built, but on
// layer 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadScreenWallsTest,
    ::testing::Values(BadWallsCase{R"({ "_layer": 512 })",
                                   "Boundaries on Walls has no _camera; no screen walls", -1},
                      BadWallsCase{
                          R"({ "_camera": "..", "_layer": 3 })",
                          "Boundaries on Walls: _layer 3 must name exactly one layer; the screen "
                          "walls stay on Default",
                          0}));

}  // namespace
}  // namespace brickfall::testing
