/*
 * Checks FloatExtensions::Between against a table of values, where both ends of the range count as
 * inside.
 */
#include "framework/utils/FloatExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace brickfall {
namespace {

struct BetweenCase {
    float f;
    float min;
    float max;
    bool expected;
};

void PrintTo(const BetweenCase& c, std::ostream* out) {
    *out << c.f << " in [" << c.min << ", " << c.max << "]";
}

class FloatExtensionsBetweenTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(FloatExtensionsBetweenTest, IncludesBothEnds) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(FloatExtensions::Between(c.f, c.min, c.max), c.expected);
}

// With min 2 and max 1 no value meets both bounds, so 1.5 is outside; the ends are not swapped.
// Comparisons with NaN are false, so NaN is outside too.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatExtensionsBetweenTest,
    testing::Values(BetweenCase{1.0f, 1.0f, 2.0f, true}, BetweenCase{2.0f, 1.0f, 2.0f, true},
                    BetweenCase{1.5f, 1.0f, 2.0f, true}, BetweenCase{0.999f, 1.0f, 2.0f, false},
                    BetweenCase{2.001f, 1.0f, 2.0f, false}, BetweenCase{1.5f, 2.0f, 1.0f, false},
                    BetweenCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 2.0f, false}));

}  // namespace
}  // namespace brickfall
