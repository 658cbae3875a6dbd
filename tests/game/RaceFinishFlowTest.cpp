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

}  // namespace
}  // namespace brickfall::testing
