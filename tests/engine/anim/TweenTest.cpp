/*
 * Steps an engine in frames of 0.25 s and checks when a tween moves its target, when its
 * completion callback runs and what ends it early. The fixture holds the engine, one box and a
 * completion count; a test starts a tween on the box, runs some frames and then reads the
 * transform or the count. Because 0.25 is exact in binary, as are its sums here, a test can name
 * the very frame on which a tween ends.
 */
#include <gtest/gtest.h>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/Engine.h"

namespace brickfall::testing {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.RunFrame(0.25f);
        }
    }

    // Declared before box, whose initialiser needs a live engine.
    Engine engine;
    Transform& box = engine.CreateGameObject("Box").transform();
    int completions = 0;
};

struct Clock {
    const char* what;
    bool unscaled;
    float timeScale;
    // Frames of 0.25 s until a 1 s tween completes.
    int framesToComplete;
};

// Adds only the parameter interface, as TweenTest already brings in ::testing::Test.
class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<Clock> {};

TEST_P(TweenClockTest, CompletesExactlyOnceOnTheFrameItsTimeIsUp) {
    engine.time().SetTimeScale(GetParam().timeScale);
    TweenScale(box, glm::vec3(3.0f), 1.0f).SetUnscaled(GetParam().unscaled).OnComplete([&] {
        ++completions;
    });
    // Stops one frame short: for slowMotion, 7 frames of 0.125 s make 0.875 s of the 1 s.
    Run(GetParam().framesToComplete - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(box.localScale().x, 3.0f);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.localScale(), glm::vec3(3.0f));
    Run(10);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(Clock{"scaled", false, 1.0f, 4},
                                           Clock{"slowMotion", false, 0.5f, 8},
                                           Clock{"unscaledInSlowMotion", true, 0.5f, 4},
                                           Clock{"unscaledWhileStopped", true, 0.0f, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheTargetIsWhenItStarts) {
    TweenLocalPosition(box, {4, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(1);
    box.SetLocalPosition({2, 0, 0});
    // This frame uses up the 0.5 s delay, so the start is taken as x = 2; two more frames go
    // halfway to 4, which is 3.
    Run(1);
    EXPECT_FLOAT_EQ(box.localPosition().x, 2.0f);
    Run(2);
    EXPECT_FLOAT_EQ(box.localPosition().x, 3.0f);
}

TEST_F(TweenTest, YoyoPlaysEverySecondPassBackAndCompletesAfterTheLast) {
    GameObject& parent = engine.CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    box.SetParent(&parent.transform(), false);
    TweenPosition(box, {14, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // After 1.5 s the pass from 10 to 14 is over and the way back is half done, at 12.
    Run(6);
    EXPECT_FLOAT_EQ(box.position().x, 12.0f);
    EXPECT_EQ(completions, 0);
    Run(2);
    EXPECT_FLOAT_EQ(box.position().x, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsAndNeverCompletes) {
    Tween tween = TweenScale(box, glm::vec3(5.0f), 1.0f).OnComplete([&] { ++completions; });
    Run(2);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    const glm::vec3 stopped = box.localScale();
    Run(8);
    EXPECT_EQ(box.localScale(), stopped);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    Tween tween = TweenScale(box, glm::vec3(5.0f), 1.0f).OnComplete([&] { ++completions; });
    Run(1);
    engine.Destroy(box.gameObject());
    // The handle and the counts are checked after this, but not box, whose object has been
    // destroyed.
    Run(8);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenRunner::Of(engine).activeCount(), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    // Both callbacks reach box and completions through this, so the inner one holds no reference
    // to a local of the outer.
    TweenScale(box, glm::vec3(2.0f), 0.5f).OnComplete([&] {
        TweenScale(box, glm::vec3(1.0f), 0.5f).OnComplete([&] { ++completions; });
    });
    // The second tween starts with the next frame, so the two end after 1 s in all.
    Run(3);
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace brickfall::testing
