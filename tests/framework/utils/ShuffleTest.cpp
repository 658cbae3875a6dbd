/*
 * Holds three shuffle functions to the same rules: lists of zero or one element draw nothing, and
 * equal seeds give equal permutations. The two that keep a generator in each engine run through
 * one parameterised fixture, which binds the function pointers of a table row to the test's own
 * engine; the one that takes its generator as an argument is tested directly. Further tests check
 * that the engine-held generators do not disturb each other and yet follow the engine's seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/Utils.h"

namespace brickfall {
namespace {

// The shufflers with a generator of their own in each engine.
struct Shuffler {
    std::string name;
    // Returns a reference to the generator that the shuffle draws from, so seeding through it
    // decides the next shuffle.
    Random& (*rng)(Engine&);
    void (*shuffle)(std::vector<int>&, Engine&);
};

// gtest finds this by argument-dependent lookup and prints the name for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const Shuffler& shuffler, std::ostream* out) {
    *out << shuffler.name;
}

const std::vector<Shuffler>& Shufflers() {
    static const std::vector<Shuffler> shufflers{
        {"Utils", &Utils::Rng, &Utils::Shuffle<int>},
        {"RandomUtils", &RandomUtils::Rng, &RandomUtils::Shuffle<int>},
    };
    return shufflers;
}

class ShufflerTest : public testing::TestWithParam<Shuffler> {
protected:
    // A shuffler at work on this test's engine.
    struct Bound {
        std::function<void(std::uint64_t)> seed;
        std::function<Random&()> rng;
        std::function<void(std::vector<int>&)> shuffle;
    };
    // Each lambda copies the table row but reaches the engine through this, so a Bound must not
    // outlive its test.
    Bound Bind(const Shuffler& shuffler) {
        return {[this, shuffler](std::uint64_t seed) { shuffler.rng(engine).Seed(seed); },
                [this, shuffler]() -> Random& { return shuffler.rng(engine); },
                [this, shuffler](std::vector<int>& list) { shuffler.shuffle(list, engine); }};
    }

    Engine engine;
};

TEST_P(ShufflerTest, TinyListsStayUnchangedAndDrawNothing) {
    const Bound shuffler = Bind(GetParam());
    for (const std::vector<int>& tiny : {std::vector<int>{}, std::vector<int>{42}}) {
        shuffler.seed(17);
        std::vector<int> list = tiny;
        shuffler.shuffle(list);
        EXPECT_EQ(list, tiny);
        // One stray draw would leave the generator a step ahead of a fresh Random(17), and the
        // next values would differ.
        EXPECT_EQ(shuffler.rng().NextUInt(), Random(17).NextUInt());
    }
}

TEST_P(ShufflerTest, SeededShuffleIsARepeatablePermutation) {
    const Bound shuffler = Bind(GetParam());
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);

    shuffler.seed(99);
    std::vector<int> first = original;
    shuffler.shuffle(first);
    // Without this second seeding the generator would carry on from where the first shuffle left
    // it, and the two results would have no reason to match.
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
    const Bound shuffler = Bind(GetParam());
    shuffler.seed(2024);
    constexpr int kShuffles = 60000;
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> list{0, 1, 2};
        shuffler.shuffle(list);
        ++counts[list];
    }
    // A missing order has no entry for the loop below to visit, so the number of orders, 3! = 6,
    // is checked first.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        // Each order is expected 10000 times, give or take 500, while chance alone strays by about
        // 91. Swapping with any index would give some orders 4/27 of the shuffles and others 5/27,
        // about 8889 and 11111, both outside the band.
        EXPECT_NEAR(count, kShuffles / 6, kShuffles / 6 / 20);
    }
}

TEST(ShuffleGeneratorsTest, UtilsAndRandomUtilsDrawFromSeparateGenerators) {
    Engine engine;
    Utils::Rng(engine).Seed(5);
    RandomUtils::Rng(engine).Seed(5);
    // Moves only the one generator on; if both classes shared it, the next line would see the
    // second value of seed 5.
    Utils::Rng(engine).NextUInt();
    EXPECT_EQ(RandomUtils::Rng(engine).NextUInt(), Random(5).NextUInt());
}

// Both follow the engine's seed, whenever it is set, and each engine has its own.
TEST(ShuffleGeneratorsTest, TheEngineSeedReplaysEveryShuffle) {
    const auto shuffled = [](Engine& engine) {
        std::vector<int> list(20);
        std::iota(list.begin(), list.end(), 0);
        std::vector<int> other = list;
        Utils::Shuffle(list, engine);
        RandomUtils::Shuffle(other, engine);
        return std::pair(list, other);
    };
    Engine first;
    first.randomSources().Seed(12);
    const auto drawn = shuffled(first);
    Engine second;
    // Uses up draws first, so the match below shows that seeding also resets generators already in
    // use.
    shuffled(second);  // drawn before the seed is set
    second.randomSources().Seed(12);
    EXPECT_EQ(shuffled(second), drawn);
    // Both lists start out equal, so this shows that one engine seed does not give the two classes
    // the same shuffle.
    EXPECT_NE(drawn.first, drawn.second);
    first.randomSources().Seed(13);
    EXPECT_NE(shuffled(first), drawn);
}

INSTANTIATE_TEST_SUITE_P(PerEngine, ShufflerTest, testing::ValuesIn(Shufflers()));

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
