/*
 * Checks how RaceInfoProvider ranks racers, measures progress and picks out neighbours. Most tests
 * call Field with one z per racer, which launches them toward the fixture's line at z 20, and read
 * the standings back as indices where 0 is the player. Tests that step no frames call UpdateInfo
 * themselves to refresh the standings; the overtaking test steps the engine and relies on the
 * fixture's ticker. The last two tests skip Field.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/OnFireMeter.h"

#include "tests/game/RaceFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

class RaceInfoProviderTest : public RaceFixture {
protected:
    // The player and four bots at these z, one lane each, handed to the standings.
    void Field(const std::vector<float>& z) {
        racers.clear();
        // kLanes holds five entries, so a list may name five racers at most; the first z is the
        // player's, since Launch takes the front racer as the player.
        for (std::size_t index = 0; index < z.size(); ++index) {
            racers.push_back(&Entrant(kLanes[index], z[index]));
        }
        Launch(racers);
    }
    void Place(int racer, float z) {
        racers[static_cast<std::size_t>(racer)]->transform().SetPosition(
            {kLanes[static_cast<std::size_t>(racer)], kRacerY, z});
    }
    // Each racer's index in the field, in standings order.
    std::vector<int> Order() const {
        std::vector<CharacterController*> characters;
        for (const auto& entry : standings->raceInfo()) {
            characters.push_back(entry.character.Get());
        }
        return Indices(characters);
    }
    std::vector<int> Indices(const std::vector<CharacterController*>& characters) const {
        std::vector<int> indices;
        for (const CharacterController* character : characters) {
            const auto found = std::find(racers.begin(), racers.end(), character);
            // A pointer outside the field becomes -1, so an unexpected or null entry shows as a
            // plain mismatch in the list.
            indices.push_back(found == racers.end() ? -1
                                                    : static_cast<int>(found - racers.begin()));
        }
        return indices;
    }

    std::vector<TestRacer*> racers;
};

TEST_F(RaceInfoProviderTest, AFasterRacerOvertakesAndTheStandingsFollowEveryFrame) {
    Field({3.0f, 4.5f, 1.5f});
    StartRace(racers);
    // Bot 2 starts last and rolls faster than the others.
    OnFireMeter& meter = *racers[2]->GetComponent<OnFireMeter>();
    // Raised twice before the first step, so that bot 2, starting 3 behind bot 1, can pass both
    // racers within 400 steps.
    meter.IncreaseOnFire();
    meter.IncreaseOnFire();
    Steps(1);
    EXPECT_THAT(Order(), ElementsAre(1, 0, 2));
    EXPECT_EQ(standings->GetPlayerRacePosition(), 2);
    ASSERT_TRUE(StepsUntil([&] { return Order() == std::vector<int>{2, 1, 0}; }, 400));
    EXPECT_EQ(standings->GetPlayerRacePosition(), 3);
    EXPECT_GT(racers[2]->transform().position().z, racers[1]->transform().position().z);
    EXPECT_FLOAT_EQ(standings->GetPlayerPosition(), racers[0]->transform().position().z);
    EXPECT_NEAR(standings->GetPlayerProgress(), racers[0]->transform().position().z / kFinishZ,
                1e-5f);
}

TEST_F(RaceInfoProviderTest, FinishedRacersLeadInFinishingOrderWithTheirProgressFrozen) {
    Field({10.0f, 15.0f, 5.0f, 0.0f, -4.0f});
    // Stores each racer's progress before anyone is placed: 10, 15, 5, 0 and -4 over 20 give 0.5,
    // 0.75, 0.25, 0 and 0, the last one clamped.
    standings->UpdateInfo();
    // Bot 4, far behind, finished first; bot 2 second.
    racers[4]->SetRacePosition(1, false);
    racers[2]->SetRacePosition(2, false);
    // Z 30 lies past the line and would give a progress of 1 if bot 4 were still measured; the 0
    // expected first below shows that it keeps its stored value.
    Place(4, 30.0f);
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(4, 2, 1, 0, 3));
    EXPECT_EQ(standings->GetPlayerRacePosition(), 4);
    EXPECT_THAT(standings->GetBotsProgress(),
                ElementsAre(FloatNear(0.0f, 1e-6f), FloatNear(0.25f, 1e-6f),
                            FloatNear(0.75f, 1e-6f), FloatNear(0.0f, 1e-6f)));
    // Once placed, the player's place is its finishing place, not its index.
    racers[0]->SetRacePosition(3, true);
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(4, 2, 0, 1, 3));
    EXPECT_EQ(standings->GetPlayerRacePosition(), 3);
}

TEST_F(RaceInfoProviderTest, OnEqualProgressBotsRankAheadOfThePlayerAndKeepTheirOrder) {
    // The player is handed over first yet comes out behind both bots level with it; bot 3 at 0.5
    // is last on progress.
    Field({1.5f, 1.5f, 1.5f, 0.5f});
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(1, 2, 0, 3));
    // Bot 2 passes bot 1; level again, they keep the order they had.
    Place(2, 2.0f);
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(2, 1, 0, 3));
    // Back at 1.5, all three are level again, and the previous order holds rather than the spawn
    // order.
    Place(2, 1.5f);
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(2, 1, 0, 3));
    EXPECT_EQ(standings->GetPlayerRacePosition(), 3);
}

TEST_F(RaceInfoProviderTest, ProgressIsTheShareOfTheWayToTheFinishLineWithinZeroAndOne) {
    Field({10.0f, -4.0f, 30.0f});
    standings->UpdateInfo();
    EXPECT_FLOAT_EQ(standings->GetPlayerProgress(), 0.5f);
    EXPECT_THAT(standings->GetBotsProgress(), ElementsAre(1.0f, 0.0f));
    EXPECT_EQ(standings->GetAmountOfRaceParticipants(), 3);
}

struct NeighboursCase {
    const char* name;
    int behind;
    float distance;
    std::vector<int> botsBehind;
    std::vector<int> closest;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const NeighboursCase& neighbours, std::ostream* out) {
    *out << neighbours.name;
}

class RaceNeighboursTest : public RaceInfoProviderTest,
                           public ::testing::WithParamInterface<NeighboursCase> {};

// Standings: bot 1 (z 5), bot 2 (4), the player (3), bot 3 (1.5), bot 4 (0).
TEST_P(RaceNeighboursTest, ThePlayersNeighboursAreTheRacersRightBehindOrWithinReach) {
    Field({3.0f, 5.0f, 4.0f, 1.5f, 0.0f});
    standings->UpdateInfo();
    EXPECT_THAT(Indices(standings->GetBotsBehindPlayer(GetParam().behind)),
                ::testing::ContainerEq(GetParam().botsBehind));
    // Gaps to the player are 2, 1, 1.5 and 3 for bots 1 to 4, and the limit is inclusive: 1.5
    // takes in bots 2 and 3.
    EXPECT_THAT(Indices(standings->GetClosestBotsToPlayerWithDistanceLimit(GetParam().distance)),
                ::testing::ContainerEq(GetParam().closest));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaceNeighboursTest,
    ::testing::Values(NeighboursCase{"none", 0, 0.5f, {}, {}},
                      NeighboursCase{"one", 1, 1.0f, {3}, {2}},
                      NeighboursCase{"both", 2, 1.5f, {3, 4}, {2, 3}},
                      // Fewer follow the player than asked: those there are.
                      NeighboursCase{"more_than_follow", 4, 2.0f, {3, 4}, {1, 2, 3}},
                      // As many as race, or more: nobody.
                      NeighboursCase{"whole_field", 5, 3.0f, {}, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceInfoProviderTest, TheFirstThreeAndEveryoneButOneComeInStandingsOrder) {
    Field({3.0f, 5.0f, 4.0f, 1.5f});
    standings->UpdateInfo();
    EXPECT_THAT(Indices(standings->GetFirstThreePlayersOrderedByPositionInRace()),
                ElementsAre(1, 2, 0));
    EXPECT_THAT(Indices(standings->GetAllParticipantsExcept(*racers[2])), ElementsAre(1, 0, 3));
    EXPECT_TRUE(standings->IsPlayer(*racers[0]));
    EXPECT_FALSE(standings->IsPlayer(*racers[1]));
}

TEST_F(RaceInfoProviderTest, ANewLaunchStartsTheStandingsAfresh) {
    Field({3.0f, 5.0f});
    racers[1]->SetRacePosition(1, false);
    standings->UpdateInfo();
    ASSERT_EQ(standings->GetPlayerRacePosition(), 2);
    // Init takes away bot 1's finishing place as well as moving it; still placed first, it would
    // lead the player.
    racers[1]->Init({kLanes[1], kRacerY, 0.0f}, nullptr);
    Launch({racers[0], racers[1]});
    // Read before the next UpdateInfo, so Setup itself has to reset the player's place.
    EXPECT_EQ(standings->GetPlayerRacePosition(), 1);
    standings->UpdateInfo();
    EXPECT_THAT(Order(), ElementsAre(0, 1));
}

TEST_F(RaceInfoProviderTest, AFinishLineAtOrBehindTheStartIsReportedAndProgressStaysZero) {
    TestRacer& player = Entrant(0, 3);
    TestRacer& bot = Entrant(1.8f, 5);
    // Calls Setup directly, as Launch would pass the chunk's line at z 20. With the line at 0
    // there is no distance to divide by, so progress has to stay 0 for both racers.
    standings->Setup(player, {&bot}, {0, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "RaceInfoProvider: the finish line lies at z 0; progress is "
                             "measured toward a finish ahead of the start, so it stays 0"));
    standings->UpdateInfo();
    EXPECT_EQ(standings->GetPlayerProgress(), 0.0f);
    EXPECT_THAT(standings->GetBotsProgress(), ElementsAre(0.0f));
}

// The fixture adds the provider without setting it up, so these calls run with no player to look
// up.
TEST_F(RaceInfoProviderTest, BeforeAnySetupTheStandingsAreEmpty) {
    standings->UpdateInfo();
    EXPECT_EQ(standings->GetAmountOfRaceParticipants(), 0);
    EXPECT_EQ(standings->GetPlayerPosition(), 0.0f);
    EXPECT_EQ(standings->GetPlayerProgress(), 0.0f);
    EXPECT_THAT(standings->GetBotsProgress(), IsEmpty());
    EXPECT_THAT(standings->GetBotsBehindPlayer(0), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
