/*
 * Checks how slow motion changes the engine's time scale and physics step, and how the return to
 * full speed runs over several frames. The fixture builds an engine with settings and one
 * TimeManager; the tests start or stop a slowdown, run frames of fixed length and read the results
 * back from the engine's clock. Since the frame length is known, the expected scale after a number
 * of frames can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "game/race/TimeManager.h"

namespace brickfall::testing {
namespace {

// 1/64 s frames: the return rises by 0.078125 per frame at the default fade-out length.
constexpr float kFrame = 1.0f / 64.0f;
// The fixture doesn't set this factor, so the tests rely on the program's default for it.
constexpr float kSlow = 0.175f;
// The fixture writes this one into the settings, which frees the tutorial test from the default.
constexpr float kTutorial = 0.05f;

class StepCounter : public Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() {
        ServiceLocator::Instance(engine);
        auto settings = std::make_shared<OtherSettingsBase>();
        settings->tutorialSlowdownFactor = kTutorial;
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", settings);
        time = engine.CreateGameObject("Time").AddComponent<TimeManager>();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.RunFrame(kFrame);
        }
    }
    float scale() { return engine.time().timeScale(); }
    float step() { return engine.time().fixedDeltaTime(); }

    Engine engine;
    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, SlowDownScalesThePhysicsStepWithTime) {
    time->StartSlowDown();
    EXPECT_FLOAT_EQ(scale(), kSlow);
    EXPECT_FLOAT_EQ(step(), kSlow * 0.02f);
    EXPECT_TRUE(time->IsSlowDownActive());
    EXPECT_FALSE(time->IsTutorialSlowDownActive());

    // Physics keeps 50 steps per second of real time.
    auto* counter = engine.CreateGameObject("Counter").AddComponent<StepCounter>();
    Frames(1);
    // The counter is cleared after a first frame, so the measured window starts with a component
    // that is already running.
    counter->steps = 0;
    // 64 frames are one second of real time, or 0.175 s of scaled time; with a step of 0.0035 s
    // that makes 50 steps. The tolerance of one covers a step that falls on the edge of the
    // window.
    Frames(64);
    EXPECT_NEAR(counter->steps, 50, 1);
}

TEST_F(TimeManagerTest, ReturnTakesItsShareOfTheFadeOutLengthInRealTime) {
    time->StartSlowDown();
    time->StopSlowDown();
    // (1 - 0.175) x 0.2 s = 0.165 s of real time: 10.56 frames.
    Frames(10);
    // Ten frames add 0.78125, giving 0.95625.
    EXPECT_NEAR(scale(), kSlow + 10 * kFrame / 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(step(), kSlow * 0.02f) << "the step waits for full speed";
    EXPECT_TRUE(time->isFadingOut());
    // The eleventh frame would reach about 1.034, so the scale has to be cut to exactly 1, and
    // only then does the step go back to 0.02.
    Frames(1);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(step(), 0.02f);
    EXPECT_FALSE(time->isFadingOut());
}

TEST_F(TimeManagerTest, ReturnIsMeasuredInRealTimeWhateverTheScale) {
    time->DoSlowDown(0.0f);
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_FLOAT_EQ(step(), 0.02f) << "a stopped clock keeps a usable step";
    time->StopSlowDown();
    // Progress counted in scaled time would never move from a scale of zero. In real time, 12
    // frames give 0.9375 and the 13th passes 1.
    Frames(12);
    EXPECT_LT(scale(), 1.0f);
    Frames(1);
    EXPECT_EQ(scale(), 1.0f) << "0.2 s of real time from a standstill";
}

TEST_F(TimeManagerTest, StopAtFullSpeedSettlesOnTheNextFrame) {
    // An unusual step shows that stopping restores 0.02 even when the scale is already 1.
    engine.time().SetFixedDeltaTime(0.03f);
    time->StopSlowDown();
    Frames(1);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(step(), 0.02f);
    EXPECT_FALSE(time->isFadingOut());
}

TEST_F(TimeManagerTest, StartDuringReturnDropsBackAtOnceAndStays) {
    time->StartSlowDown();
    time->StopSlowDown();
    Frames(5);
    // The scale has climbed to about 0.566 by now. The new start must also cancel the return, or
    // the next 20 frames would carry it to 1.
    time->StartSlowDown();
    EXPECT_FLOAT_EQ(scale(), kSlow);
    Frames(20);
    EXPECT_FLOAT_EQ(scale(), kSlow);
    EXPECT_FALSE(time->isFadingOut());
}

TEST_F(TimeManagerTest, TutorialSlowDownLeavesAReturnRunningFromItsFactor) {
    time->StartSlowDown();
    time->StopSlowDown();
    Frames(2);
    // Unlike StartSlowDown, this call doesn't cancel the return: the scale drops from about 0.331
    // to 0.05, and the next frame lifts it to about 0.128.
    time->StartTutorialSlowDown();
    EXPECT_FLOAT_EQ(scale(), kTutorial);
    EXPECT_TRUE(time->IsTutorialSlowDownActive());
    Frames(1);
    EXPECT_NEAR(scale(), kTutorial + kFrame / 0.2f, 1e-5f);

    // Stopping the tutorial slowdown has no fade: scale and step are back before another frame
    // runs.
    time->StopTutorialSlowDown();
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(step(), 0.02f);
}

}  // namespace
}  // namespace brickfall::testing
