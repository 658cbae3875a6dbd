// The aiming sweep between the steepest and the flattest jump angle.
#include <gtest/gtest.h>

#include "characters/AimSweep.h"
#include "engine/anim/AnimationCurve.h"

namespace brickfall::testing {
namespace {

// Lowest and highest angle in degrees. They lie 70 apart, and the expected angles below are worked
// out from that width.
const glm::ivec2 kRange{5, 75};
const AnimationCurve kLinear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

struct SweepPoint {
    int steps;
    float angle;
    float direction;
};

class AimSweepBounceTest : public ::testing::TestWithParam<SweepPoint> {};

// Steps of 1/8 progress: eight steps cross the whole range.
TEST_P(AimSweepBounceTest, SweepsDownFromTheFlattestAngleAndTurnsAtBothEnds) {
    AimSweep sweep;
    sweep.Begin(kRange);
    EXPECT_FLOAT_EQ(sweep.angle(), 75.0f);
    for (int step = 0; step < GetParam().steps; ++step) {
        // With a linear curve each step moves the angle by 0.125 * 70 = 8.75 degrees. One step
        // gives 66.25 and seven give 13.75; the eighth lands on 5 and already reports direction 1,
        // and the sixteenth is back at 75 with direction -1.
        sweep.Advance(0.125f, 1.0f, kLinear, kRange);
    }
    EXPECT_FLOAT_EQ(sweep.angle(), GetParam().angle) << "after " << GetParam().steps;
    EXPECT_FLOAT_EQ(sweep.direction(), GetParam().direction) << "after " << GetParam().steps;
}

INSTANTIATE_TEST_SUITE_P(Steps, AimSweepBounceTest,
                         ::testing::Values(SweepPoint{1, 66.25f, -1.0f},
                                           SweepPoint{7, 13.75f, -1.0f}, SweepPoint{8, 5.0f, 1.0f},
                                           SweepPoint{9, 13.75f, 1.0f},
                                           SweepPoint{16, 75.0f, -1.0f},
                                           SweepPoint{17, 66.25f, -1.0f}));

TEST(AimSweepTest, AShorterStepAfterOvershootingAnEndStillTurnsBack) {
    // Slow motion shortens the step right after a long one went past the curve's start.
    AimSweep sweep;
    sweep.Begin(kRange);
    // The two steps add up to 1.2 of the range, more than the whole way down, yet the angle has to
    // stop at 5.
    sweep.Advance(0.9f, 1.0f, kLinear, kRange);
    sweep.Advance(0.3f, 1.0f, kLinear, kRange);
    ASSERT_FLOAT_EQ(sweep.angle(), 5.0f);
    // The climb is measured from the end itself: 0.05 * 70 = 3.5, so 8.5 degrees. Counting from
    // the overshot point would leave the angle stuck at 5.
    sweep.Advance(0.05f, 1.0f, kLinear, kRange);
    EXPECT_NEAR(sweep.angle(), 5.0f + 0.05f * 70.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sweep.direction(), 1.0f);
}

TEST(AimSweepTest, TheAngleFollowsTheCurveAcrossTheRange) {
    AimSweep sweep;
    sweep.Begin(kRange);
    const AnimationCurve square({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    sweep.Advance(0.5f, 1.0f, square, kRange);
    // Half a sweep down leaves progress at 0.5, where a linear curve would give 5 + 35 = 40. That
    // is why 40 is the bound in the next check.
    EXPECT_NEAR(sweep.angle(), 5.0f + square.Evaluate(0.5f) * 70.0f, 1e-4f);
    EXPECT_LT(sweep.angle(), 40.0f) << "an easing curve lingers near the steep end";
}

}  // namespace
}  // namespace brickfall::testing
