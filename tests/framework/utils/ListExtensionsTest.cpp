/*
 * Checks the in-place list operations Swap, Shift and SwapRange through tables of cases. Rejected
 * calls go through BadCall entries, which pair a call with the exact error it must log and expect
 * an unchanged list. Accepted calls are compared with the full resulting list, and the
 * table-driven ones must log nothing at all.
 */
#include "framework/utils/ListExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"

namespace brickfall {
namespace {

using List = std::vector<int>;

// One rejected call: the case name shown on failure, the call to make on the list, and the whole
// error text expected.
struct BadCall {
    std::string name;
    std::function<void(List&)> call;
    std::string error;
};

// GoogleTest finds this by argument type and uses it to describe a failing case; without it the
// struct would be printed as raw bytes.
void PrintTo(const BadCall& badCall, std::ostream* out) {
    *out << badCall.name;
}

// Every rejected call logs exactly one error and leaves the list untouched.
class ListExtensionsBadCallTest : public testing::TestWithParam<BadCall> {};

TEST_P(ListExtensionsBadCallTest, LogsOneErrorAndChangesNothing) {
    CapturingLogSink log;
    List list{1, 2, 3};
    GetParam().call(list);
    EXPECT_EQ(list, (List{1, 2, 3}));
    // Comparing whole vectors checks the number of errors as well as the text.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{GetParam().error});
}

const std::string kShiftError = "Can't shift, the list does not have enough elements";
// Logged when a range's first index is above its second. Equal ends form a valid range of one
// element, as {2, 2, 6, 6} in the last table shows.
const std::string kRangeOrderError =
    "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < "
    "destSecondIndex";

// In the range messages the left number is the bad index and the right one the element count, so
// index 3 in a list of three gives "3 > 3". Shift needs an offset strictly between -count and
// count, which rules out 3 and -3. INT_MIN is a case of its own because its negation does not fit
// in an int. Range ends are inclusive, so 0 to 1 and 1 to 2 overlap at index 1.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ListExtensionsBadCallTest,
    testing::Values(
        BadCall{"SwapSecondTooLarge", [](List& l) { ListExtensions::Swap(l, 0, 5); },
                "Can't swap indexes, the list is out of range : 5 > 3"},
        BadCall{"SwapFirstTooLarge", [](List& l) { ListExtensions::Swap(l, 3, 1); },
                "Can't swap indexes, the list is out of range : 3 > 3"},
        BadCall{"SwapNegative", [](List& l) { ListExtensions::Swap(l, -1, 2); },
                "Can't swap indexes, negative index : -1"},
        BadCall{"ShiftByCount", [](List& l) { ListExtensions::Shift(l, 3); }, kShiftError},
        BadCall{"ShiftByMinusCount", [](List& l) { ListExtensions::Shift(l, -3); }, kShiftError},
        BadCall{"ShiftByLowestInt", [](List& l) { ListExtensions::Shift(l, INT_MIN); },
                kShiftError},
        BadCall{"SwapRangeTooLarge", [](List& l) { ListExtensions::SwapRange(l, 0, 0, 1, 7); },
                "Can't swap index range, the list is out of range : 7 > 3"},
        BadCall{"SwapRangeNegative", [](List& l) { ListExtensions::SwapRange(l, -2, 0, 1, 2); },
                "Can't swap index range, negative index : -2"},
        BadCall{"SwapRangeBaseReversed", [](List& l) { ListExtensions::SwapRange(l, 1, 0, 2, 2); },
                kRangeOrderError},
        BadCall{"SwapRangeDestReversed", [](List& l) { ListExtensions::SwapRange(l, 0, 0, 2, 1); },
                kRangeOrderError},
        BadCall{"SwapRangeOverlapping", [](List& l) { ListExtensions::SwapRange(l, 0, 1, 1, 2); },
                "Can't swap index range, the two ranges overlap"},
        BadCall{"SwapRangeSameRange", [](List& l) { ListExtensions::SwapRange(l, 2, 2, 2, 2); },
                "Can't swap index range, the two ranges overlap"}));

// With a count of 0 even an offset of 1 is too large, so an empty list is an error and not a
// silent success.
TEST(ListExtensionsTest, ShiftOnAnEmptyListLogsTheError) {
    CapturingLogSink log;
    List list;
    ListExtensions::Shift(list, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, kShiftError));
}

TEST(ListExtensionsTest, SwapExchangesTwoElements) {
    List list{1, 2, 3};
    ListExtensions::Swap(list, 2, 0);
    EXPECT_EQ(list, (List{3, 2, 1}));
}

struct ShiftCase {
    int offset;
    List expected;
};

void PrintTo(const ShiftCase& shift, std::ostream* out) {
    *out << "offset " << shift.offset;
}

class ListExtensionsShiftTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(ListExtensionsShiftTest, RotatesByTheOffset) {
    CapturingLogSink log;
    List list{1, 2, 3, 4};
    ListExtensions::Shift(list, GetParam().offset);
    EXPECT_EQ(list, GetParam().expected);
    // Checks entries of every level, so a warning would fail the test too.
    EXPECT_TRUE(log.Entries().empty());
}

// A positive offset moves elements towards the end and wraps the last ones to the front: 1 turns
// {1, 2, 3, 4} into {4, 1, 2, 3}. With four elements, 3 gives the same result as -1.
INSTANTIATE_TEST_SUITE_P(Offsets, ListExtensionsShiftTest,
                         testing::Values(ShiftCase{1, {4, 1, 2, 3}}, ShiftCase{-1, {2, 3, 4, 1}},
                                         ShiftCase{3, {2, 3, 4, 1}}, ShiftCase{-3, {4, 1, 2, 3}},
                                         ShiftCase{0, {1, 2, 3, 4}}));

struct SwapRangeCase {
    int baseFirst;
    int baseSecond;
    int destFirst;
    int destSecond;
    List expected;
};

void PrintTo(const SwapRangeCase& c, std::ostream* out) {
    *out << "[" << c.baseFirst << ", " << c.baseSecond << "] with [" << c.destFirst << ", "
         << c.destSecond << "]";
}

class ListExtensionsSwapRangeTest : public testing::TestWithParam<SwapRangeCase> {};

TEST_P(ListExtensionsSwapRangeTest, ExchangesTheRangesAndKeepsTheRest) {
    CapturingLogSink log;
    List list{0, 1, 2, 3, 4, 5, 6};
    const SwapRangeCase& c = GetParam();
    ListExtensions::SwapRange(list, c.baseFirst, c.baseSecond, c.destFirst, c.destSecond);
    EXPECT_EQ(list, c.expected);
    EXPECT_TRUE(log.Entries().empty());
}

// The ranges may differ in length, and then the elements between them move. Swapping 0 to 1 with 3
// to 5 puts 3, 4, 5 first, moves the 2 from index 2 to index 3, and ends with 0, 1 and the
// untouched 6. The second case names the same ranges in reverse order and must give the same list.
INSTANTIATE_TEST_SUITE_P(Ranges, ListExtensionsSwapRangeTest,
                         testing::Values(SwapRangeCase{0, 1, 3, 5, {3, 4, 5, 2, 0, 1, 6}},
                                         SwapRangeCase{3, 5, 0, 1, {3, 4, 5, 2, 0, 1, 6}},
                                         SwapRangeCase{1, 2, 5, 6, {0, 5, 6, 3, 4, 1, 2}},
                                         SwapRangeCase{0, 0, 1, 3, {1, 2, 3, 0, 4, 5, 6}},
                                         SwapRangeCase{2, 2, 6, 6, {0, 1, 6, 3, 4, 5, 2}},
                                         SwapRangeCase{0, 2, 3, 6, {3, 4, 5, 6, 0, 1, 2}}));

}  // namespace
}  // namespace brickfall
