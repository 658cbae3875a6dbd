#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/Utils.h"

namespace brickfall {
namespace {

// The clock-seeded shufflers, each with the generator it draws from.
struct Shuffler {
    std::string name;
    void (*seed)(std::uint64_t);
    Random& (*rng)();
    void (*shuffle)(std::vector<int>&);
};

void PrintTo(const Shuffler& shuffler, std::ostream* out) {
    *out << shuffler.name;
}

const std::vector<Shuffler>& Shufflers() {
    static const std::vector<Shuffler> shufflers{
        {"Utils", &Utils::SeedRng, &Utils::Rng, &Utils::Shuffle<int>},
        {"RandomUtils", &RandomUtils::SeedRng, &RandomUtils::Rng, &RandomUtils::Shuffle<int>},
    };
    return shufflers;
}

class ShufflerTest : public testing::TestWithParam<Shuffler> {};

TEST_P(ShufflerTest, TinyListsStayUnchangedAndDrawNothing) {
    const Shuffler& shuffler = GetParam();
    for (const std::vector<int>& tiny : {std::vector<int>{}, std::vector<int>{42}}) {
        shuffler.seed(17);
        std::vector<int> list = tiny;
        shuffler.shuffle(list);
        EXPECT_EQ(list, tiny);
        EXPECT_EQ(shuffler.rng().NextUInt(), Random(17).NextUInt());
    }
}

TEST_P(ShufflerTest, SeededShuffleIsARepeatablePermutation) {
    const Shuffler& shuffler = GetParam();
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);

    shuffler.seed(99);
    std::vector<int> first = original;
    shuffler.shuffle(first);
    shuffler.seed(99);
    std::vector<int> second = original;
    shuffler.shuffle(second);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
}

// Catches the classic slips: an upper bound one short yields only rotations, and swapping
// with any index favours some orders.
TEST_P(ShufflerTest, EveryOrderOfThreeIsEquallyLikely) {
    const Shuffler& shuffler = GetParam();
    shuffler.seed(2024);
    constexpr int kShuffles = 60000;
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> list{0, 1, 2};
        shuffler.shuffle(list);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_NEAR(count, kShuffles / 6, kShuffles / 6 / 20);
    }
}

TEST(ShuffleGeneratorsTest, UtilsAndRandomUtilsDrawFromSeparateGenerators) {
    Utils::SeedRng(5);
    RandomUtils::SeedRng(5);
    Utils::Rng().NextUInt();
    EXPECT_EQ(RandomUtils::Rng().NextUInt(), Random(5).NextUInt());
}

INSTANTIATE_TEST_SUITE_P(ClockSeeded, ShufflerTest, testing::ValuesIn(Shufflers()));

TEST(ListExtensionsShuffleTest, TinyListsStayUnchangedAndDrawNothing) {
    for (const std::vector<int>& tiny : {std::vector<int>{}, std::vector<int>{42}}) {
        Random random(17);
        std::vector<int> list = tiny;
        ListExtensions::Shuffle(list, random);
        EXPECT_EQ(list, tiny);
        EXPECT_EQ(random.NextUInt(), Random(17).NextUInt());
    }
}

TEST(ListExtensionsShuffleTest, SameSeedGivesTheSamePermutation) {
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> first = original;
    std::vector<int> second = original;
    Random firstRandom(3);
    Random secondRandom(3);

    ListExtensions::Shuffle(first, firstRandom);
    ListExtensions::Shuffle(second, secondRandom);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
}

}  // namespace
}  // namespace brickfall
