/*
 * Checks how the camera rig trails a racer and how the field of view adapts to the shape of the
 * screen. The follow tests register the settings, create a racer and a rig, give the rig its
 * target, move the racer, run one frame of fixed length and read the rig's position. The resize
 * tests set the screen size first, then add a camera with its resizer, run a frame and read the
 * field of view. Case tables hold the expected numbers.
 */
#include <memory>

#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/ServiceLocator.h"
#include "presentation/CameraController.h"
#include "presentation/CameraResize.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;
using Jetpack = CharacterController::PowerupJetpackStates;

// Frame length in seconds. The expected heights in the follow table are worked out from it, so the
// two change together.
constexpr float kFrame = 0.1f;
// Sideways gap fed into the settings; with the racer at x 0.5 the rig belongs at x 2.5.
constexpr float kSide = 2.0f;

// A racer whose state the test sets.
class Target : public CharacterController {
public:
    // Writes the inherited fields directly, so no state-change logic runs. Leaving out the second
    // argument also resets the jetpack state to NONE.
    void Set(States state, Jetpack jetpack = Jetpack::NONE) {
        _state = state;
        _powerupJetpackStates = jetpack;
    }
};

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        ServiceLocator::Instance(engine);
        settings->distanceBetweenPlayers = kSide;
        // The reference wraps the same object the fixture holds, which lets a test change a
        // setting after the rig has been built.
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", settings);
        target = engine.CreateGameObject("Player").AddComponent<Target>();
        target->transform().SetPosition({0.5f, 1.0f, 3.0f});
        GameObject& rigObject = engine.CreateGameObject("CameraRig");
        // Differs from the racer's position on all three axes, so a rig that stayed put cannot be
        // mistaken for one that was placed.
        rigObject.transform().SetPosition({9.0f, 5.0f, -4.0f});
        rig = rigObject.AddComponent<CameraController>();
    }
    glm::vec3 rigAt() const { return rig->transform().position(); }
    // The target moves to `to` and one frame runs.
    void Frame(const glm::vec3& to) {
        target->transform().SetPosition(to);
        HeadlessDriver(engine, kFrame).RunFrames(1);
    }

    // Declared before the engine, so it is built first and still stands while the engine is torn
    // down.
    CapturingLogSink log;
    Engine engine;
    std::shared_ptr<OtherSettingsBase> settings = std::make_shared<OtherSettingsBase>();
    Target* target = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraControllerTest, WithoutATargetTheRigStaysPut) {
    Frame({0, 0, 50});
    EXPECT_EQ(rigAt(), glm::vec3(9, 5, -4));
}

// No frame runs here: SetTarget has to move the rig by itself, taking x and z from the target and
// keeping height 5.
TEST_F(CameraControllerTest, SetTargetPutsTheRigBesideTheTargetAtItsOwnHeight) {
    rig->SetTarget(target);
    EXPECT_EQ(rigAt(), glm::vec3(0.5f + kSide, 5.0f, 3.0f));
}

struct FollowCase {
    const char* name;
    States state;
    Jetpack jetpack;
    float followVelocity;
    // The rig's height and z after one frame with the target moved to (0.5, 3, 13).
    float y;
    float z;
};

class CameraFollowTest : public CameraControllerTest,
                         public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, FollowsTheTargetByItsState) {
    const FollowCase& follow = GetParam();
    settings->camFollowVelocity = follow.followVelocity;
    // Puts the rig at (2.5, 5, 3) before the state is set and the racer moves, so each row starts
    // from height 5 and z 3.
    rig->SetTarget(target);
    target->Set(follow.state, follow.jetpack);
    Frame({0.5f, 3.0f, 13.0f});
    EXPECT_NEAR(rigAt().y, follow.y, 1e-4f);
    EXPECT_NEAR(rigAt().z, follow.z, 1e-4f);
    // The rig never leaves the lane beside the target.
    EXPECT_FLOAT_EQ(rigAt().x, 0.5f + kSide);
}

// A height of 5 means the rig kept its own, 3 that it took the racer's, and 4 that it eased half
// way. At velocity 10 the factor is 0.1 x 10 = 1, which covers the whole gap in one frame.
INSTANTIATE_TEST_SUITE_P(
    States, CameraFollowTest,
    ::testing::Values(
        // From 5 toward 3 by 0.1 s x 5 = half the way.
        FollowCase{"RollingEasesTowardTheHeight", States::ROLLING, Jetpack::NONE, 5, 4, 13},
        FollowCase{"RollingSnapsOnceTheFactorReachesOne", States::ROLLING, Jetpack::NONE, 10, 3,
                   13},
        FollowCase{"StartSnaps", States::START, Jetpack::NONE, 5, 3, 13},
        FollowCase{"AJetpackFlightSnapsWhileJumping", States::JUMPING, Jetpack::JUMPING, 5, 3, 13},
        FollowCase{"AJumpHoldsTheHeight", States::JUMPING, Jetpack::NONE, 5, 5, 13},
        FollowCase{"AHitHoldsTheHeight", States::OBSTACLE_HIT, Jetpack::NONE, 5, 5, 13},
        FollowCase{"TheEndStopsTheRigAlongTheTrack", States::END, Jetpack::NONE, 5, 5, 3}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

struct ResizeCase {
    const char* name;
    glm::ivec2 screen;
    float fieldOfView;
};

class CameraResizeTest : public ::testing::TestWithParam<ResizeCase> {
protected:
    // The screen gets its size before the components exist, so their first frame already sees it.
    // Each call adds another camera object and points `camera` at the newest.
    CameraResize& Resized(glm::ivec2 screen) {
        Screen::Of(engine).SetSize(screen);
        GameObject& object = engine.CreateGameObject("Main Camera");
        camera = object.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        auto* resize = object.AddComponent<CameraResize>();
        HeadlessDriver(engine).RunFrames(1);
        return *resize;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(CameraResizeTest, WidensTheViewOnlyOnNarrowerScreens) {
    Resized(GetParam().screen);
    EXPECT_NEAR(camera->fieldOfView(), GetParam().fieldOfView, 0.05f);
}

// The tall screen's height over width is 2340/1080, against 1920/1080 for the designed one. That
// is 1.21875 times as much, and 60 x 1.21875 = 73.125. The two wider screens would scale below 60
// and keep 60 instead.
INSTANTIATE_TEST_SUITE_P(Screens, CameraResizeTest,
                         ::testing::Values(ResizeCase{"TallPhone", {1080, 2340}, 73.125f},
                                           ResizeCase{"Designed", {1080, 1920}, 60.0f},
                                           ResizeCase{"Wider", {1200, 1600}, 60.0f},
                                           ResizeCase{"Landscape", {1920, 1080}, 60.0f}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                             return info.param.name;
                         });

// Going back to the designed shape leaves the view at 73.125, while the base value still reports
// the 60 the camera started with.
TEST_F(CameraResizeTest, KeepsTheWideningWhenTheScreenWidensAgain) {
    CameraResize& resize = Resized({1080, 2340});
    Screen::Of(engine).SetSize({1080, 1920});
    HeadlessDriver(engine).RunFrames(1);
    EXPECT_NEAR(camera->fieldOfView(), 73.125f, 0.05f);
    EXPECT_FLOAT_EQ(resize.baseFieldOfView(), 60.0f);
}

TEST(CameraResizeWithoutCamera, SaysSoAndLeavesTheViewAlone) {
    CapturingLogSink log;
    Engine engine;
    engine.CreateGameObject("Rig").AddComponent<CameraResize>();
    HeadlessDriver(engine).RunFrames(1);
    // The whole list is compared, so exactly one error may come out of the frame.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"CameraResize: no Camera on this object"});
}

}  // namespace
}  // namespace brickfall::testing
