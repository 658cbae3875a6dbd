#include <gtest/gtest.h>

#include "engine/render/ImmediateGeometry.h"

namespace brickfall::testing {
namespace {

// The renderer skips geometry that blending would leave unseen; one visible corner is enough
// for a gradient to show, so it must draw.
TEST(ImmediateGeometryTest, InvisibleOnlyWhenEveryCornerIsFullySeeThrough) {
    const glm::vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    ImmediateGeometry geometry;
    EXPECT_TRUE(geometry.Invisible());
    geometry.AddQuad(corners, {0, 0}, {1, 1}, glm::vec4(1, 1, 1, 0));
    EXPECT_TRUE(geometry.Invisible());
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec4 fading[4] = {glm::vec4(0), glm::vec4(0), glm::vec4(1, 1, 1, 0.01f),
                                 glm::vec4(0)};
    geometry.AddQuad(corners, uv, fading);
    EXPECT_FALSE(geometry.Invisible());
}

}  // namespace
}  // namespace brickfall::testing
