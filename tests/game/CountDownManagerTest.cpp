/*
 * Steps a countdown object through time in a bare engine and checks when the manager raises its
 * finish, when it hides the object and that it can start over. A half-second clip carries the
 * event that reaches the manager by name, a listener stores each finish with the engine's time,
 * and the tests advance with Seconds and read what was stored.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/race/CountDownManager.h"

namespace brickfall::testing {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

// A half-second countdown whose last frame calls the manager.
std::shared_ptr<AnimatorController> ShortCountDown() {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Count";
    clip.length = 0.5f;
    // The event's position is a fraction of the clip, so 1.0 falls at 0.5 s.
    clip.events.push_back({1.0f, "OnCountDownAnimationFinished"});
    controller->clips.push_back(clip);
    controller->states.push_back({"Count", "Count"});
    EXPECT_EQ(controller->Resolve(), "");
    return controller;
}

class CountDownManagerTest : public ::testing::Test {
protected:
    CountDownManagerTest() {
        countdown.AddComponent<Animator>()->SetController(ShortCountDown());
        manager = countdown.AddComponent<CountDownManager>();
        manager->AddOnCountDownFinish([this](CountDownManager& sender, int value) {
            EXPECT_EQ(&sender, manager);
            finishes.push_back({value, engine.time().time()});
        });
    }
    void Seconds(float seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.4 s runs
        // exactly 20 frames of 0.02 s.
        for (float run = 0.0f; run < seconds - 1e-4f; run += kFrame) {
            engine.RunFrame(kFrame);
        }
    }
    struct Finish {
        int value;
        double at;
    };

    Engine engine;
    GameObject& countdown = engine.CreateGameObject("CountDown");
    CountDownManager* manager = nullptr;
    std::vector<Finish> finishes;
};

TEST_F(CountDownManagerTest, FinishIsRaisedOnceAtTheEndThenTheCountdownHides) {
    Seconds(0.4f);
    EXPECT_TRUE(finishes.empty());
    Seconds(0.2f);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].value, 0);
    EXPECT_NEAR(finishes[0].at, 0.5, kFrame);
    Seconds(0.9f);
    EXPECT_TRUE(countdown.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(countdown.activeSelf()) << "hidden 1 s after the finish";
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(CountDownManagerTest, HideWaitsOneSecondOfScaledTime) {
    Seconds(0.6f);
    engine.time().SetTimeScale(0.5f);
    // About 0.1 s of the wait has passed before the slowdown; 1.8 s at half speed adds 0.9 s, and
    // the later 0.4 s adds 0.2 s, which carries it past one second. An unscaled wait would have
    // hidden the object during the 1.8 s.
    Seconds(1.8f);
    EXPECT_TRUE(countdown.activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(countdown.activeSelf());
}

TEST_F(CountDownManagerTest, EveryActivationCountsDownAgain) {
    Seconds(2.0f);
    ASSERT_FALSE(countdown.activeSelf());
    countdown.SetActive(true);
    Seconds(0.4f);
    EXPECT_EQ(finishes.size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(finishes.size(), 2u);
}

TEST_F(CountDownManagerTest, RemovedListenerHearsNothing) {
    int heard = 0;
    const int id = manager->AddOnCountDownFinish([&](CountDownManager&, int) { ++heard; });
    // The id takes out this listener alone; the fixture's own still records its finish.
    manager->RemoveOnCountDownFinish(id);
    Seconds(0.6f);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(finishes.size(), 1u);
}

}  // namespace
}  // namespace brickfall::testing
