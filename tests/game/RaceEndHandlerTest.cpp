#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/RaceFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using States = CharacterController::States;

class RaceEndHandlerTest : public RaceFixture {
protected:
    // The player and the bots at these z, one lane each, rolling once handed over.
    void Race(const std::vector<float>& z) {
        racers.clear();
        for (std::size_t index = 0; index < z.size(); ++index) {
            racers.push_back(&Entrant(kLanes[index], z[index]));
        }
        Launch(racers);
        StartRace(racers);
    }
    // A new level: every racer back on the grid at these z, rolling again.
    void Restart(const std::vector<float>& z) {
        for (std::size_t index = 0; index < racers.size(); ++index) {
            racers[index]->Init({kLanes[index], kRacerY, z[index]}, nullptr);
        }
        StartRace(racers);
    }
    TestRacer& player() const { return *racers.front(); }
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (const TestRacer* racer : racers) {
            positions.push_back(racer->racePosition());
        }
        return positions;
    }
    std::vector<const CharacterController*> Field() const {
        std::vector<const CharacterController*> left;
        for (const Ref<CharacterController>& character : *field) {
            left.push_back(character.Get());
        }
        return left;
    }
    bool Finished() const { return finishLevelRaised > 0; }
    bool PodiumShown() const {
        return finish->transform().Find("Podium")->gameObject().activeSelf();
    }

    std::vector<TestRacer*> racers;
};

struct FinishCase {
    const char* name;
    // The player first, then the bots; all roll at one speed, so the nearest crosses first.
    std::vector<float> z;
    std::vector<int> positions;
    // The racers on places 1, 2, 3 and those put in front of the podium, in order.
    std::vector<int> podium;
    std::vector<int> inFront;
};

void PrintTo(const FinishCase& race, std::ostream* out) {
    *out << race.name;
}

class RaceFinishTableTest : public RaceEndHandlerTest,
                            public ::testing::WithParamInterface<FinishCase> {};

TEST_P(RaceFinishTableTest, ThePlayersFinishFillsThePodiumAndPutsTheRestInFrontOfIt) {
    const FinishCase& race = GetParam();
    Race(race.z);
    ASSERT_TRUE(StepsUntil([&] { return Finished(); }));

    EXPECT_THAT(Positions(), ElementsAreArray(race.positions));
    for (std::size_t place = 0; place < race.podium.size(); ++place) {
        const TestRacer& racer = *racers[static_cast<std::size_t>(race.podium[place])];
        EXPECT_EQ(racer.state(), States::END) << "place " << place + 1;
        const glm::vec3 spot = podium(static_cast<int>(place)) + glm::vec3(0, 0.7f, 0);
        EXPECT_LT(glm::distance(racer.transform().position(), spot), 1e-4f)
            << "place " << place + 1;
    }
    for (std::size_t offset = 0; offset < race.inFront.size(); ++offset) {
        const TestRacer& racer = *racers[static_cast<std::size_t>(race.inFront[offset])];
        const glm::vec3 at = racer.transform().position();
        EXPECT_FLOAT_EQ(at.z, podium(0).z - (2.0f * static_cast<float>(offset) + 26.0f));
        EXPECT_LE(std::abs(at.x - podium(0).x), 1.0f);
        EXPECT_TRUE(racer.IsRolling());
    }
    // The game manager's list still names every racer of the level, in spawn order.
    EXPECT_THAT(Field(), ElementsAreArray(racers));
    if (player().racePosition() > 3) {
        EXPECT_FLOAT_EQ(player().transform().position().x, podium(0).x);
        EXPECT_GT(player().transform().position().z, kFinishZ - 1.0f);
    }
    EXPECT_EQ(finishLevelRaised, 1);
    EXPECT_EQ(finishedCollider.Get(), player().capsuleCollider());
    EXPECT_TRUE(PodiumShown());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaceFinishTableTest,
    ::testing::Values(
        // The two bots nearest behind the player take the other podium places.
        FinishCase{"player_first", {19, 18, 17, 16, 15}, {1, 2, 3, 99, 99}, {0, 1, 2}, {3, 4}},
        FinishCase{"player_third", {17, 19, 18, 16, 15}, {3, 1, 2, 99, 99}, {1, 2, 0}, {3, 4}},
        // Off the podium the player keeps its place and is moved onto the first place's line.
        FinishCase{"player_fourth", {16, 19, 18, 17, 15}, {4, 1, 2, 3, 99}, {1, 2, 3}, {4}},
        // Every bot already has its place: nobody is left to put in front.
        FinishCase{"player_last", {15, 19, 18, 17, 16}, {5, 1, 2, 3, 4}, {1, 2, 3}, {}},
        // A field smaller than the podium fills only as many places.
        FinishCase{"two_racers", {18, 19}, {2, 1}, {1, 0}, {}},
        FinishCase{"player_alone", {19}, {1}, {0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceEndHandlerTest, TwoRacersCrossingInTheSameStepTakeTwoPlacesInTurn) {
    Race({16, 19, 19, 17.5f});
    ASSERT_TRUE(StepsUntil([&] {
        return racers[1]->racePosition() != CharacterController::kNotFinished ||
               racers[2]->racePosition() != CharacterController::kNotFinished;
    }));
    EXPECT_EQ((std::set<int>{racers[1]->racePosition(), racers[2]->racePosition()}),
              (std::set<int>{1, 2}));
    EXPECT_EQ(racers[3]->racePosition(), CharacterController::kNotFinished);
    // Both keep rolling: a bot's place alone ends nothing.
    EXPECT_FALSE(Finished());
    ASSERT_TRUE(StepsUntil([&] { return Finished(); }));
    EXPECT_EQ(racers[3]->racePosition(), 3);
    EXPECT_EQ(player().racePosition(), 4);
    const int first = racers[1]->racePosition() == 1 ? 1 : 2;
    EXPECT_THAT(standings->GetFirstThreePlayersOrderedByPositionInRace(),
                ElementsAre(racers[static_cast<std::size_t>(first)],
                            racers[static_cast<std::size_t>(3 - first)], racers[3]));
}

TEST_F(RaceEndHandlerTest, ARacerCountsOnceAndOnlyWithATaggedColliderBeforeThePlayer) {
    Race({16, 19, 18, 17.5f, 15});
    // Bot 3's capsule is not tagged as a racer's: it never counts. Bot 2 carries a second
    // tagged collider: it still takes one place.
    racers[3]->capsuleCollider()->gameObject().SetTag("Untagged");
    GameObject& second = Child(racers[2]->gameObject(), "Second", {0, 0, 0.6f});
    second.AddComponent<SphereCollider>()->SetRadius(0.2f);
    second.SetTag(CharacterController::kPlayerTag);
    ASSERT_TRUE(StepsUntil([&] { return racers[1]->racePosition() == 1; }));
    // Bot 1 goes back over the line and crosses it a second time.
    racers[1]->transform().SetPosition({kLanes[1], kRacerY, kFinishZ - 1.5f});
    ASSERT_TRUE(StepsUntil([&] { return racers[2]->racePosition() != 100; }));
    EXPECT_EQ(racers[2]->racePosition(), 2);
    ASSERT_TRUE(StepsUntil([&] { return Finished(); }));
    EXPECT_EQ(racers[1]->racePosition(), 1);
    EXPECT_EQ(player().racePosition(), 3);
    // Bot 3 crossed untagged before the player and bot 4 is behind: both are put in front
    // of the podium, and both then roll over the line again without a place.
    EXPECT_THAT(Positions(), ElementsAre(3, 1, 2, 99, 99));
    ASSERT_TRUE(StepsUntil([&] {
        return racers[3]->transform().position().z > kFinishZ + 1.0f &&
               racers[4]->transform().position().z > kFinishZ + 1.0f;
    }));
    EXPECT_THAT(Positions(), ElementsAre(3, 1, 2, 99, 99));
    EXPECT_EQ(finishLevelRaised, 1);
}

TEST_F(RaceEndHandlerTest, AfterAResetTheOldLineCountsNobodyAndARelaunchStartsAtOne) {
    Race({19, 17, 16});
    ASSERT_TRUE(StepsUntil([&] { return Finished(); }));
    ASSERT_THAT(Positions(), ElementsAre(1, 2, 3));
    handler->Resett();
    Restart({18, 17, 16});
    Steps(150);
    EXPECT_THAT(Positions(), ElementsAre(100, 100, 100));
    // The next launch hands the same line over again; now the bots lead.
    Restart({14, 16, 15});
    Launch(racers);
    ASSERT_TRUE(StepsUntil([&] { return finishLevelRaised == 2; }));
    EXPECT_THAT(Positions(), ElementsAre(3, 1, 2));
    Steps(50);
    EXPECT_EQ(finishLevelRaised, 2);
}

TEST_F(RaceEndHandlerTest, AFinishLineWithoutItsTriggerOrPodiumSaysWhatIsMissing) {
    GameObject& bare = engine.CreateGameObject("BareFinish");
    auto* line = bare.AddComponent<FinishLineChunk>();
    handler->Setup(*line, nullptr, field, *standings);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "RaceEndHandler: the finish line 'BareFinish' has 0 podium places "
                             "of the 3 the podium needs"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "RaceEndHandler: the finish line 'BareFinish' has no "
                             "TriggerCollidersActions; nobody can finish"));
}

}  // namespace
}  // namespace brickfall::testing
