#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "framework/ServiceLocator.h"
#include "framework/update/UpdateSystem.h"
#include "tests/framework/update/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::IsEmpty;

// The shipped example: the camera, listed before the cart it follows, runs in a later
// bucket and so keeps up within each frame; the parked cart lies outside the layer mask.
TEST(FollowCartExample, TheCameraKeepsUpWithTheCartInEveryFrameAndTheParkedCartStays) {
    CapturingLogSink log;
    ExampleScene scene("examples/update/scenes/follow_cart");
    const Transform& camera = scene.Object("Track/Camera").transform();
    const Transform& cart = scene.Object("Track/Cart").transform();
    const Transform& parked = scene.Object("Track/Parked").transform();
    for (int frame = 1; frame <= 60; ++frame) {
        scene.Frames(1);
        ASSERT_EQ(camera.position(), cart.position() + glm::vec3(0, 2, -4)) << "frame " << frame;
    }
    EXPECT_NEAR(cart.position().z, 3.0f, 1e-4f);
    EXPECT_EQ(parked.position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(ServiceLocator::GetSystem<UpdateSystem>(scene.engine)->Count(), 3);
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
