#include <gtest/gtest.h>

#include "data/player/PlayerDataSystem.h"
#include "framework/ServiceLocator.h"
#include "game/flow/CamTransitionState.h"
#include "game/flow/EndGameState.h"
#include "game/level/FinishLineChunk.h"
#include "game/race/CountDownManager.h"
#include "game/race/RaceInfoProvider.h"
#include "tests/game/GameFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// The booted game: the player rolls over the tiny track's finish line.
class RaceFinishFlowTest : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot());
        Tap();
        ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
        state<CountDownManager>().OnCountDownAnimationFinished();
    }
    RaceInfoProvider& standings() const { return *engine->FindObjectOfType<RaceInfoProvider>(); }
    int level() const {
        return ServiceLocator::GetSystem<PlayerDataSystem>(*engine)->PlayerDataBase().Level;
    }
    // Puts the rolling player just before the finish line.
    void NearTheLine() {
        const glm::vec3 line = manager().finishLine()->transform().position();
        const glm::vec3 at = player()->transform().position();
        player()->transform().SetPosition({at.x, line.y + 0.5f, line.z - 1.5f});
    }
};

TEST_F(RaceFinishFlowTest, ThePlayerCrossingTheLineStandsOnThePodiumAndWinsTheLevel) {
    Frames(30);
    EXPECT_EQ(standings().GetAmountOfRaceParticipants(), 1);
    EXPECT_GT(standings().GetPlayerProgress(), 0.0f);
    EXPECT_FLOAT_EQ(standings().GetPlayerPosition(), player()->transform().position().z);

    NearTheLine();
    ASSERT_TRUE(FramesUntil([&] { return player()->racePosition() == 1; }, 120));
    EXPECT_EQ(player()->state(), States::END);
    const auto* finish = manager().finishLine()->GetComponent<FinishLineChunk>();
    const glm::vec3 first = finish->GetPodiumTransforms().front()->position();
    EXPECT_LT(glm::distance(player()->transform().position(), first + glm::vec3(0, 0.7f, 0)),
              1e-3f);
    EXPECT_TRUE(finish->transform().Find("Podium")->gameObject().activeSelf());
    EXPECT_EQ(standings().GetPlayerRacePosition(), 1);

    ASSERT_TRUE(FramesUntil([&] { return InState(state<CamTransitionState>()); }, 120));
    ASSERT_TRUE(FramesUntil([&] { return InState(state<EndGameState>()); }, 600));
    EXPECT_EQ(state<EndGameState>().playerPosition(), 1);
    state<EndGameState>().GoToMenu();
    ASSERT_TRUE(FramesUntil([&] { return level() == 3; }, 120));
    // The next level's racers are handed over afresh.
    ASSERT_TRUE(FramesUntil([&] { return !manager().allCharacters().empty(); }, 120));
    EXPECT_EQ(player()->racePosition(), CharacterController::kNotFinished);
    EXPECT_EQ(standings().GetAmountOfRaceParticipants(), 1);
}

// From level 4 on a knock-down or a hole kills the player: the crash menu's revive or retry
// must come first, and a player already through the line has no death left to die. Three
// bots race along.
class DeathAtTheFinishTest : public RaceFinishFlowTest {
protected:
    static constexpr int kBots = 3;

    void SetUp() override {
        WriteProgress(5, 0);
        WriteBots(kBots, 2);
        RaceFinishFlowTest::SetUp();
        ASSERT_EQ(manager().allCharacters().size(), static_cast<std::size_t>(kBots + 1));
    }
    // Puts the racer this far past the finish line, above the track.
    void PastTheLine(CharacterController& racer, float by) {
        const glm::vec3 line = manager().finishLine()->transform().position();
        const glm::vec3 at = racer.transform().position();
        racer.transform().SetPosition({at.x, line.y + 0.5f, line.z + by});
    }
    bool ReachesTheEndScreen() {
        return FramesUntil([&] { return InState(state<EndGameState>()); }, 900);
    }
};

TEST_F(DeathAtTheFinishTest, APlayerKnockedDownAfterFinishingOffThePodiumGetsUpAndTheRaceEnds) {
    Frames(10);
    for (std::size_t bot = 1; bot <= kBots; ++bot) {
        PastTheLine(*manager().allCharacters()[bot].Get(), 3.0f);
        Frames(2);
    }
    NearTheLine();
    ASSERT_TRUE(FramesUntil([&] { return player()->racePosition() == kBots + 1; }, 120));
    ASSERT_EQ(player()->state(), States::ROLLING) << "off the podium it rolls on";

    player()->ApplyHit(false, false);
    ASSERT_EQ(player()->state(), States::OBSTACLE_HIT);
    EXPECT_FALSE(player()->waitingForRevive());
    EXPECT_FALSE(manager().isSlowingDown());
    ASSERT_TRUE(ReachesTheEndScreen()) << "the knock-down stopped time after the finish";
    EXPECT_EQ(state<EndGameState>().playerPosition(), kBots + 1);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(DeathAtTheFinishTest, APlayerDeadBeforeTheLineFinishesOnlyOnceRevived) {
    Frames(10);
    NearTheLine();
    player()->ApplyHit(false, false);
    ASSERT_TRUE(player()->waitingForRevive());
    // The limp body is carried over the line: through its trigger, then well past it.
    PastTheLine(*player(), 0.0f);
    Frames(5);
    PastTheLine(*player(), 3.0f);
    Frames(60);
    EXPECT_EQ(player()->racePosition(), CharacterController::kNotFinished);
    EXPECT_TRUE(InState(state<GameplayState>())) << "the crash menu's revive and retry stay";

    // The revive offer taken, as the game manager takes it.
    player()->Revive();
    manager().EnablePhysics(true);
    ASSERT_TRUE(FramesUntil(
        [&] { return player()->racePosition() != CharacterController::kNotFinished; }, 300));
    EXPECT_TRUE(ReachesTheEndScreen());
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace brickfall::testing
