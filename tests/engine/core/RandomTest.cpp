/*
 * Checks the random number generator through its integer draws, its unit float and its int and
 * float ranges. Each test seeds its own generator, so results repeat from run to run, and a second
 * generator with the same seed shows whether a call used up a draw. Int ranges leave out their
 * max, while float ranges include both ends.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ostream>
#include <set>

namespace brickfall {
namespace {

constexpr int kManyDraws = 20000;
// Seeds whose first Value() lands exactly on an end (found by search).
constexpr std::uint64_t kSeedFirstValueOne = 1379584;
constexpr std::uint64_t kSeedFirstValueZero = 3692204;

// Fixed expected numbers catch a changed algorithm, which comparing two generators from the same
// build would miss.
TEST(RandomTest, SequenceIsPinnedForASeedOnEveryCompiler) {
    Random random(42);
    const std::array<std::uint32_t, 4> expected{3508393247u, 2846903365u, 3050928809u, 2850731726u};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.NextUInt(), value);
    }
}

// Reseeding must reset the whole state, so the second draw is compared as well as the first.
TEST(RandomTest, ReseedingReplaysAndOtherSeedsDiffer) {
    Random random(7);
    const std::uint32_t first = random.NextUInt();
    const std::uint32_t second = random.NextUInt();
    random.Seed(7);
    EXPECT_EQ(random.NextUInt(), first);
    EXPECT_EQ(random.NextUInt(), second);
    EXPECT_NE(Random(8).NextUInt(), first);
}

// The half-open range from -3 to 4 holds seven values, and the set comparison demands every one of
// them.
TEST(RandomTest, IntRangeReachesMinAndLastButNeverMax) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < kManyDraws; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

// INT_MAX - INT_MIN is 4294967295, which doesn't fit in a signed 32-bit int, so the width of the
// range must be worked out in a wider or unsigned type.
TEST(RandomTest, IntRangeCoversTheWholeIntSpanWithoutOverflow) {
    Random random(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

struct DegenerateIntRange {
    int min;
    int max;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct it prints.
void PrintTo(const DegenerateIntRange& range, std::ostream* out) {
    *out << "[" << range.min << ", " << range.max << ")";
}

class RandomDegenerateIntRangeTest : public testing::TestWithParam<DegenerateIntRange> {};

TEST_P(RandomDegenerateIntRangeTest, ReturnsMinWithoutDrawing) {
    Random random(5);
    EXPECT_EQ(random.Range(GetParam().min, GetParam().max), GetParam().min);
    // Matching the first draw of a fresh generator proves that the Range call above left the state
    // untouched.
    EXPECT_EQ(random.NextUInt(), Random(5).NextUInt());
}

// Equal ends and reversed ends are empty ranges, while 4 to 5 holds just the value 4. None of them
// leaves a choice to draw for.
INSTANTIATE_TEST_SUITE_P(EmptyOrSingleValue, RandomDegenerateIntRangeTest,
                         testing::Values(DegenerateIntRange{4, 4}, DegenerateIntRange{4, 2},
                                         DegenerateIntRange{4, 5},
                                         DegenerateIntRange{INT_MAX, INT_MIN}));

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    Random random(11);
    std::array<int, 4> counts{};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, 4))];
    }
    // The expected count is 10000 and the tolerance 1000, far wider than the standard deviation of
    // about 87 for a fair draw.
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
    }
}

TEST(RandomTest, FloatDrawsStayWithinTheirInclusiveEnds) {
    Random random(2);
    for (int i = 0; i < kManyDraws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(-1.5f, 0.25f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 0.25f);
    }
}

TEST(RandomTest, FloatEndsAreReachable) {
    EXPECT_EQ(Random(kSeedFirstValueOne).Value(), 1.0f);
    EXPECT_EQ(Random(kSeedFirstValueZero).Value(), 0.0f);
    EXPECT_EQ(Random(kSeedFirstValueOne).Range(-2.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random(kSeedFirstValueZero).Range(-2.0f, 3.0f), -2.0f);
    // Neither 0.1 nor 0.3 has an exact float form, so min + (max - min) could round to a neighbour
    // of max. The exact comparison demands the end itself.
    EXPECT_EQ(Random(kSeedFirstValueOne).Range(0.1f, 0.3f), 0.3f);
    EXPECT_EQ(Random(kSeedFirstValueZero).Range(0.1f, 0.3f), 0.1f);
}

TEST(RandomTest, FloatRangeReturnsMinWithoutDrawingWhenMaxIsNotAbove) {
    Random random(9);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, -1.0f), 2.0f);
    EXPECT_EQ(random.NextUInt(), Random(9).NextUInt());
}

}  // namespace
}  // namespace brickfall
