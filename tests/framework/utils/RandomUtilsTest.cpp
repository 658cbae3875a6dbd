/*
 * Checks the random helpers with many seeded draws: the results go into a set, and comparing the
 * whole set shows both that every expected outcome turns up and that nothing else does.
 */
#include "framework/utils/RandomUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"

namespace brickfall {
namespace {

constexpr int kDraws = 1000;

TEST(RandomUtilsTest, BoolAndSignGiveBothOutcomesOnly) {
    Random random(4);
    std::set<bool> bools;
    std::set<int> signs;
    for (int i = 0; i < kDraws; ++i) {
        bools.insert(RandomUtils::RandomBool(random));
        signs.insert(RandomUtils::RandomSign(random));
    }
    EXPECT_EQ(bools, (std::set<bool>{false, true}));
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST(RandomUtilsTest, PickRandomReachesEveryElement) {
    Random random(6);
    const std::vector<std::string> list{"a", "b", "c"};
    std::set<std::string> picked;
    for (int i = 0; i < kDraws; ++i) {
        // value() throws on an empty result, so a pick that fails on this filled list ends the
        // test.
        picked.insert(RandomUtils::PickRandom(list, random).value());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
}

TEST(RandomUtilsTest, PickRandomFromAnEmptyListLogsAndGivesNone) {
    CapturingLogSink log;
    Random random(6);
    // An empty list gives no value rather than a default element, and the error list must hold
    // exactly this one text, so a second error would fail too.
    EXPECT_FALSE(RandomUtils::PickRandom(std::vector<int>{}, random).has_value());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Can't pick a random element, the list is empty"});
}

}  // namespace
}  // namespace brickfall
