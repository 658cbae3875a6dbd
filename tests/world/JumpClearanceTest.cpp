/*
 * Feeds box shapes and a take-off to JumpClearance and checks whether it reports a touch. Each
 * case gives the pieces, the angle and the starting z; an empty result from FirstTouch means the
 * leap cleared them.
 */
#include <gtest/gtest.h>

#include "app/JumpClearance.h"
#include "data/settings/OtherSettingsBase.h"

namespace brickfall::testing {
namespace {

using Box = JumpClearance::Box;

// The angle is in degrees from straight up, so 5 is a steep hop and 70 a flat leap. The shapes
// begin at z = 0, which makes a negative takeOffZ the distance in front of them.
struct LeapCase {
    const char* name;
    std::vector<Box> pieces;
    float angle;
    float takeOffZ;
    bool clears;
};

// Shapes 1.5 wide standing from z = 0, leapt at with the default jump.
const Box kLowBlock{{-0.75f, 0.0f, 0.0f}, {0.75f, 1.0f, 1.0f}};
// Half as deep as the low block, so it is the height that defeats the leap.
const Box kHighWall{{-0.75f, 0.0f, 0.0f}, {0.75f, 4.5f, 0.5f}};
// Two posts leave a gap 1.2 wide around x = 0, under a roof whose underside is at 1.5; a leap
// along the middle can meet just the roof.
const std::vector<Box> kLowArcade{{{-0.9f, 0.0f, 0.0f}, {-0.6f, 1.5f, 4.0f}},
                                  {{0.6f, 0.0f, 0.0f}, {0.9f, 1.5f, 4.0f}},
                                  {{-0.9f, 1.5f, 0.0f}, {0.9f, 2.0f, 4.0f}}};

class JumpClearanceTest : public ::testing::TestWithParam<LeapCase> {};

TEST_P(JumpClearanceTest, FindsWhetherTheLeapTouchesAPiece) {
    const OtherSettingsBase settings;
    const JumpClearance jump(settings, 9.81f);
    const LeapCase& leap = GetParam();
    // The furthest back face among the pieces, 1 for the low block and 4 for the arcade, so that
    // the path is followed past the whole shape.
    float pastZ = 0.0f;
    for (const Box& box : leap.pieces) {
        pastZ = std::max(pastZ, box.hi.z);
    }
    const auto touch = jump.FirstTouch(leap.pieces, leap.angle, {0, 0, leap.takeOffZ}, pastZ);
    EXPECT_EQ(!touch.has_value(), leap.clears);
}

INSTANTIATE_TEST_SUITE_P(
    Leaps, JumpClearanceTest,
    ::testing::Values(LeapCase{"OverALowBlock", {kLowBlock}, 35, -2, true},
                      // Lands short and rolls on into it.
                      LeapCase{"SteepLeapFallsShort", {kLowBlock}, 5, -2, false},
                      // Flat and fast: still rising as it reaches the front face.
                      LeapCase{"FlatLeapFromTooCloseHitsTheFront", {kLowBlock}, 70, -1, false},
                      // Lands on the roof.
                      LeapCase{"TooSteepForTheDepth", {kLowBlock}, 10, -1.5f, false},
                      LeapCase{"NoLeapClearsAHighWall", {kHighWall}, 20, -2.5f, false},
                      LeapCase{"SkimsUnderALowRoof", kLowArcade, 72, -1, true},
                      LeapCase{"RisesIntoALowRoof", kLowArcade, 45, -1, false}),
    [](const ::testing::TestParamInfo<LeapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brickfall::testing
