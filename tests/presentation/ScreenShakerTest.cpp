/*
 * Measures how far the shaker moves a camera rig, frame by frame, in a bare engine without the
 * shipped scenes. Rig builds the object with a probe that notes its offset from the rest position
 * in LateUpdate, Frames steps the engine, and Radii turns the notes into distances. The probe is
 * needed because the rig is back at rest once a frame is over, so a test looking between frames
 * would see no movement. Rig must be called before Radii, which reads through the probe.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "presentation/CameraController.h"
#include "presentation/feedback/ScreenShaker.h"

namespace brickfall::testing {
namespace {

constexpr glm::vec3 kRest{1.0f, 5.0f, -7.0f};
constexpr float kFrame = 1.0f / 60.0f;

// Where the rig is when the camera follows it: after the frame's updates, before drawing.
class RigProbe : public Behaviour {
public:
    // One entry for each frame the probe lives through, including frames at rest, which are zero
    // vectors.
    std::vector<glm::vec3> offsets;

protected:
    void LateUpdate() override { offsets.push_back(transform().position() - kRest); }
};

class ScreenShakerTest : public ::testing::Test {
protected:
    ScreenShakerTest() {
        // A fixed seed makes the random offsets repeat, so the bounds on the largest radius don't
        // pass or fail by chance.
        engine.random().Seed(11);
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", std::make_shared<OtherSettingsBase>());
    }
    // Without the camera the rig lacks its CameraController, which the shaker needs before it will
    // start.
    ScreenShaker& Rig(bool withCamera = true) {
        GameObject& rig = engine.CreateGameObject("CameraRig");
        rig.transform().SetPosition(kRest);
        if (withCamera) {
            rig.AddComponent<CameraController>();
        }
        probe = rig.AddComponent<RigProbe>();
        return *rig.AddComponent<ScreenShaker>();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.RunFrame(kFrame);
        }
    }
    // The frames the rig was seen displaced in.
    std::vector<float> Radii() const {
        std::vector<float> radii;
        for (const glm::vec3& offset : probe->offsets) {
            EXPECT_EQ(offset.z, 0.0f) << "shakes stay in the x-y plane";
            // Frames at rest are left out, so the size of the result is the number of frames in
            // which the rig was displaced.
            if (glm::length(offset) > 0.0f) {
                radii.push_back(glm::length(offset));
            }
        }
        return radii;
    }

    Engine engine;
    RigProbe* probe = nullptr;
};

struct ScaleCase {
    float timeScale;
    float largestRadius;
};

class ShakeUnderTimeScale : public ScreenShakerTest,
                            public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShakeUnderTimeScale, OffsetRadiusIsIntensityTimesTimeScale) {
    ScreenShaker& shaker = Rig();
    engine.time().SetTimeScale(GetParam().timeScale);
    // A duration of 1000 s far outlasts the 200 frames, about 3.3 s, so the shake neither ends nor
    // fades while it is measured.
    shaker.Shake(2.0f, 1000.0f, false);
    Frames(200);
    const std::vector<float> radii = Radii();
    const float largest = radii.empty() ? 0.0f : *std::ranges::max_element(radii);
    // Offsets are random within the radius, so the largest of 200 is held between 90% and 100% of
    // the limit. For scale 0.3 that is 2.0 * 0.3 = 0.6, so 0.54 to 0.6. At scale 0 both bounds are
    // zero and no frame may be displaced.
    EXPECT_LE(largest, GetParam().largestRadius + 1e-5f);
    EXPECT_GE(largest, GetParam().largestRadius * 0.9f);
    EXPECT_EQ(shaker.transform().position(), kRest) << "put back after every drawn frame";
}

INSTANTIATE_TEST_SUITE_P(Scales, ShakeUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 2.0f}, ScaleCase{0.3f, 0.6f},
                                           ScaleCase{0.0f, 0.0f}));

TEST_F(ScreenShakerTest, FadingShakeShrinksByTheShareOfTimeGone) {
    ScreenShaker& shaker = Rig();
    // Six frames: the intensity after the frames at times 0, 1/60 ... is multiplied by
    // 1, 5/6, 4/6, 3/6, 2/6, 1/6.
    const float duration = 6 * kFrame - 1e-4f;
    shaker.Shake(1.0f, duration, true);
    Frames(10);
    const std::vector<float> radii = Radii();
    ASSERT_EQ(radii.size(), 6u);
    float intensity = 1.0f;
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_LE(radii[static_cast<std::size_t>(frame)], intensity + 1e-5f) << "frame " << frame;
        // The factors accumulate, so the limit falls faster than linearly: about 1, 1, 0.83, 0.56,
        // 0.28 and 0.09 for the six frames.
        intensity *= 1.0f - std::min(frame * kFrame / duration, 1.0f);
    }
    EXPECT_FALSE(shaker.isShaking());
}

TEST_F(ScreenShakerTest, ShakeRunsForItsDurationAndIsNeverStacked) {
    ScreenShaker& shaker = Rig();
    shaker.Shake(false);
    // 0.33 s of the settings: twenty 1/60 s frames.
    Frames(5);
    // Asked for in the middle of the first shake. Had it been accepted, the radii would exceed 0.1
    // and all 30 frames would be displaced instead of 20.
    shaker.Shake(5.0f, 10.0f, false);
    Frames(25);
    const std::vector<float> radii = Radii();
    EXPECT_EQ(radii.size(), 20u);
    EXPECT_LE(*std::ranges::max_element(radii), 0.1f + 1e-5f) << "the second request was ignored";
    EXPECT_FALSE(shaker.isShaking());
    shaker.Shake(false);
    EXPECT_TRUE(shaker.isShaking()) << "a new shake may start once the last one ended";
}

TEST_F(ScreenShakerTest, ZeroDurationMovesNothing) {
    ScreenShaker& shaker = Rig();
    shaker.Shake(1.0f, 0.0f, false);
    // Checked before any frame runs, so a shake of no length must not even begin.
    EXPECT_FALSE(shaker.isShaking());
    Frames(3);
    EXPECT_TRUE(Radii().empty());
}

TEST_F(ScreenShakerTest, RigWithoutCameraFollowerDoesNotShake) {
    // Has to exist before Shake is called in order to catch the error it logs.
    CapturingLogSink log;
    ScreenShaker& shaker = Rig(false);
    shaker.Shake(false);
    EXPECT_FALSE(shaker.isShaking());
    EXPECT_THAT(log.Texts(LogLevel::Error), ::testing::ElementsAre("This should not happen!"));
}

}  // namespace
}  // namespace brickfall::testing
