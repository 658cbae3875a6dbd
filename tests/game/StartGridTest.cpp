// The bots of a level: their places on the start grid, the tutorial, and what a relaunch
// leaves behind.
#include <gtest/gtest.h>

#include "characters/BotController.h"
#include "data/settings/OtherSettingsBase.h"
#include "game/level/RacingLines.h"
#include "tests/game/GameFixture.h"

namespace brickfall::testing {
namespace {

class StartGridTest : public GameFixture {
protected:
    // Counting by Transform takes in objects of differing kinds, so the relaunch test can spot
    // leftovers without knowing what they are.
    std::size_t LiveObjects() const { return engine->FindObjectsOfType<Transform>(true).size(); }
};

// Two lines, rows ten apart: bots 0 and 1 level with the player, 2 and 3 ten ahead, 4 twenty.
TEST_F(StartGridTest, BotsStandInRowsOnTheirOwnLinesNamedInSpawnOrder) {
    WriteBots(5, 2, 10.0f);
    ASSERT_TRUE(Boot());
    const auto& racers = manager().allCharacters();
    ASSERT_EQ(racers.size(), 6u);
    EXPECT_EQ(racers.front().Get(), player());
    // The spacing comes from a default-constructed settings object, so this holds only while the
    // fixture's level uses the default spacing as well.
    const float lane = OtherSettingsBase{}.distanceBetweenPlayers;
    const float rows[] = {0, 0, 10, 10, 20};
    for (int b = 0; b < 5; ++b) {
        const BotController* bot = manager().bots()[static_cast<std::size_t>(b)].Get();
        ASSERT_NE(bot, nullptr);
        // The player takes index 0 of the racer list, so bot b sits at b + 1 there but at b in
        // bots(); names follow the list, from Bot_1.
        EXPECT_EQ(racers[static_cast<std::size_t>(b) + 1].Get(), bot);
        EXPECT_EQ(bot->gameObject().name(), "Bot_" + std::to_string(b + 1));
        const glm::vec3 at = bot->transform().position();
        // Bots take the two lines in turn: 0, 2 and 4 pass 1 to LateralOffset, 1 and 3 pass 2. No
        // bot passes 0.
        EXPECT_FLOAT_EQ(at.x, RacingLines::LateralOffset(b % 2 + 1, lane)) << b;
        EXPECT_NEAR(at.z, rows[b], 0.01f) << b;
        EXPECT_EQ(bot->state(), CharacterController::States::START) << b;
    }
    // The loop takes its expected x from LateralOffset itself, so a mirrored layout would pass
    // there; this fixed sign catches it.
    EXPECT_GT(manager().bots()[0]->transform().position().x, 0.0f) << "the first bot on the right";
}

TEST_F(StartGridTest, WithoutBotsOnlyThePlayerRaces) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(manager().allCharacters().size(), 1u);
    EXPECT_TRUE(manager().bots().empty());
    // Asking the engine as well finds a bot that was created but never listed by the manager.
    EXPECT_EQ(engine->FindObjectsOfType<BotController>().size(), 0u);
}

struct TutorialCase {
    int level;
    bool tutorial;
};

class BotTutorialTest : public StartGridTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(BotTutorialTest, BotsTakeTheTutorialOnLevelsOneAndThree) {
    WriteBots(2, 2);
    WriteProgress(GetParam().level, 0);
    ASSERT_TRUE(Boot());
    manager().StartGameRound();
    for (const Ref<BotController>& bot : manager().bots()) {
        // No frame runs after StartGameRound, so the mode and the ROLLING state must both be in
        // place when it returns.
        EXPECT_EQ(bot->tutorialMode(), GetParam().tutorial) << GetParam().level;
        EXPECT_EQ(bot->state(), CharacterController::States::ROLLING);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BotTutorialTest,
                         ::testing::Values(TutorialCase{1, true}, TutorialCase{2, false},
                                           TutorialCase{3, true}));

TEST_F(StartGridTest, TenRelaunchesLeaveAsManyObjectsAsOne) {
    WriteBots(4, 2);
    ASSERT_TRUE(Boot());
    const auto relaunch = [&] {
        manager().ResetAndLaunchLevel();
        return FramesUntil([&] { return manager().allCharacters().size() == 5u; }, 300);
    };
    // The baseline is taken after one relaunch rather than after the boot, so objects that only a
    // first relaunch adds don't count as leftovers.
    ASSERT_TRUE(relaunch());
    Frames(2);
    const std::size_t after = LiveObjects();
    // Ten rounds turn a single object left behind per relaunch into a difference of ten.
    for (int time = 0; time < 10; ++time) {
        ASSERT_TRUE(relaunch()) << time;
    }
    Frames(2);
    EXPECT_EQ(LiveObjects(), after);
    // Equal totals could hide a leftover that stands in for a missing object, so bots and level
    // controllers are also counted by type.
    EXPECT_EQ(engine->FindObjectsOfType<BotController>().size(), 4u);
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>(true).size(), 1u);
}

}  // namespace
}  // namespace brickfall::testing
