/*
 * Checks which placed cubes a view frustum reports as visible: each row of the table gives a
 * position and scale, the test turns them into a model matrix, and Sees must return the row's
 * verdict.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace brickfall {
namespace {

struct Placed {
    const char* name;
    glm::vec3 at;
    float scale;
    bool seen;
};

class FrustumSees : public ::testing::TestWithParam<Placed> {};

// A camera at the origin looking down -z with a 90-degree view, 1 to 100 m; a unit cube
// placed and scaled by its model matrix.
TEST_P(FrustumSees, OnlyWhatReachesInside) {
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
        glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    Mesh cube;
    cube.SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.0f, 0.2f, 0.0f}});
    // The scale applies first, about the cube's own centre, so `at` stays the centre at each size.
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), GetParam().at), glm::vec3(GetParam().scale));
    EXPECT_EQ(Frustum(viewProjection).Sees(cube, model), GetParam().seen);
}

// At 10 m ahead the view reaches 10 m to each side. The straddling cube spans x from -10.9 to
// -9.9, so a sliver is inside. At x = -30 a unit cube stays out, but at scale 50 it reaches to -5.
INSTANTIATE_TEST_SUITE_P(
    Frustum, FrustumSees,
    ::testing::Values(Placed{"Ahead", {0, 0, -10}, 1.0f, true},
                      Placed{"Behind", {0, 0, 10}, 1.0f, false},
                      Placed{"FarLeft", {-30, 0, -10}, 1.0f, false},
                      Placed{"StraddlingTheLeftEdge", {-10.4f, 0, -10}, 1.0f, true},
                      Placed{"BeyondTheFarPlane", {0, 0, -102}, 1.0f, false},
                      Placed{"BigEnoughToReachIn", {-30, 0, -10}, 50.0f, true},
                      Placed{"AboveTheTop", {0, 20, -10}, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brickfall
