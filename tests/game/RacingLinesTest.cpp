#include <vector>

#include <gtest/gtest.h>

#include "game/level/RacingLines.h"

namespace brickfall::testing {
namespace {

struct GridCase {
    int maxBotLines;
    int botAmount;
    std::vector<glm::vec3> offsets;
};

class RacingLinesGridTest : public ::testing::TestWithParam<GridCase> {};

// distanceBetweenPlayers 2, forwardDistanceBetweenPlayers 10; right is +x.
TEST_P(RacingLinesGridTest, BotsStandRowByRowOneLanePerLine) {
    BotSpawningSettingsBase::BotSpawningInfo spawning;
    spawning.maxBotLines = GetParam().maxBotLines;
    spawning.botAmount = GetParam().botAmount;
    spawning.forwardDistanceBetweenPlayers = 10.0f;
    std::vector<glm::vec3> offsets;
    for (int bot = 0; bot < spawning.botAmount; ++bot) {
        offsets.push_back(RacingLines::GridOffset(bot, spawning, 2.0f));
    }
    EXPECT_EQ(offsets, GetParam().offsets);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RacingLinesGridTest,
    ::testing::Values(
        // Even bots to the right, odd ones to the left, two to a row.
        GridCase{2, 5, {{2, 0, 0}, {-2, 0, 0}, {2, 0, 10}, {-2, 0, 10}, {2, 0, 20}}},
        // The third line takes the next lane out on the right, not the first line's.
        GridCase{3, 4, {{2, 0, 0}, {-2, 0, 0}, {4, 0, 0}, {2, 0, 10}}},
        GridCase{4, 5, {{2, 0, 0}, {-2, 0, 0}, {4, 0, 0}, {-4, 0, 0}, {2, 0, 10}}},
        // Settings without a bot line put every bot on line 1, one row each.
        GridCase{0, 2, {{2, 0, 0}, {2, 0, 10}}}));

TEST(RacingLines, TheCentreLineIsThePlayersAndBotLinesCycle) {
    EXPECT_EQ(RacingLines::LateralOffset(0, 1.8f), 0.0f);
    const std::vector<int> lines = {RacingLines::LineOfBot(0, 3), RacingLines::LineOfBot(2, 3),
                                    RacingLines::LineOfBot(3, 3), RacingLines::LineOfBot(7, 3)};
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 1, 2}));
}

}  // namespace
}  // namespace brickfall::testing
