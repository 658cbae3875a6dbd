/*
 * Lays tracks with LevelController from small piece templates and checks the order and place of
 * the pieces, the zone's colours, the ground colliders, the random draw, who owns which chunk and
 * how missing templates are reported. The game itself is not booted; a test works on the fixture's
 * engine and calls NewLevel and then GenerateLevel. Changes to the zoning, the camera or the seed
 * come before those calls, because they have to be in place when the track is laid. Results are
 * read from allSpawnedLevelPieces, which runs in track order from Start to Finish.
 */
#include <set>

#include <gmock/gmock.h>

#include "data/settings/LevelSettingsBase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/level/Chunk.h"
#include "game/level/FinishLineChunk.h"
#include "tests/game/TrackFixture.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

class LevelControllerTest : public TrackFixture {
protected:
    // levelId is an index into the custom levels of the settings asset and is not checked. lines
    // is the number of bot lines; a chunk group gets one chunk more than that, for the player's
    // own line.
    LevelController& CustomLevel(int levelId, int lines) {
        auto levels = database->LoadAsset<LevelSettingsBase>("settings/levels");
        LevelController& level = NewLevel(lines);
        level.GenerateLevel(levels->levelsData.customLevelsData[levelId].levelPieces);
        return level;
    }

    static std::vector<std::string> PieceNames(const LevelController& level) {
        std::vector<std::string> names;
        for (const auto& piece : level.allSpawnedLevelPieces()) {
            names.push_back(piece->gameObject().name());
        }
        return names;
    }

    static glm::vec3 PositionOf(const LevelController& level, int piece) {
        return level.allSpawnedLevelPieces()[piece]->transform().position();
    }
};

TEST_F(LevelControllerTest, CustomLevelChainsPiecesAtTheLastTileExitKeepingTheStartX) {
    const LevelController& level = CustomLevel(0, 2);
    EXPECT_THAT(PieceNames(level), ElementsAre("Start", "A", "B", "Finish"));
    // Start: one flat tile from z -0.5; A: flat, down, flat (2 lower from its third tile).
    EXPECT_EQ(PositionOf(level, 0), glm::vec3(2, 0, -0.5f));
    // Start's one tile of 10 takes z from -0.5 to 9.5. A's three tiles add 30 and its down tile
    // lowers the exit by 2, giving -2 and 39.5, and B's single tile adds another 10. These values
    // are exact in binary, so plain equality works.
    EXPECT_EQ(PositionOf(level, 1), glm::vec3(2, 0, 9.5f));
    EXPECT_EQ(PositionOf(level, 2), glm::vec3(2, -2, 39.5f));
    EXPECT_EQ(PositionOf(level, 3), glm::vec3(2, -2, 49.5f));
    EXPECT_EQ(level.allSpawnedLevelPieces()[1]->transform().parent(), &level.transform());
}

TEST_F(LevelControllerTest, InitPaintsTheSkyAndTheFogInTheZoneColour) {
    // The camera has to exist before NewLevel. It starts with white fog ending at 50, so the
    // checks can tell that the colour is replaced while the fog's range is kept.
    auto* camera = engine.CreateGameObject("Main Camera").AddComponent<Camera>();
    camera->SetFog(true, glm::vec3(1), 10, 50);
    NewLevel(0);
    // The channels are bytes scaled to 0 to 1: 0x33 is 51, and 51 / 255 = 0.2.
    const glm::vec4 zoneColour(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1);
    EXPECT_EQ(camera->backgroundColor(), zoneColour);
    EXPECT_EQ(camera->fogColor(), glm::vec3(zoneColour));
    EXPECT_TRUE(camera->fog());
    EXPECT_EQ(camera->fogEnd(), 50);
}

// The ground offset moves tiles after their colliders exist; the bodies must follow. Each
// piece starts at the previous one's (already offset) exit and is offset again, so every
// piece lies one offset lower than the one before.
TEST_F(LevelControllerTest, BallsDroppedOnTheLaidTrackRestOnEveryTilesGround) {
    zoning->zoningData.zoning[0].groundOffset = {0, -0.25f, 0};
    CustomLevel(0, 0);
    // groundY adds one offset of -0.25 for each piece so far and the drop of 2 inside A: Start
    // -0.25, A -0.25 - 0.25 = -0.5, A's last tile -0.5 - 2 = -2.5, B -2.75 and the finish -3.
    struct Drop {
        float z;
        float groundY;
    };
    // The start, piece A's first and last tiles, piece B and the finish, clear of buildings.
    const std::vector<Drop> drops{
        {4.5f, -0.25f}, {14.5f, -0.5f}, {34.5f, -2.5f}, {47, -2.75f}, {54.5f, -3}};
    std::vector<Ref<GameObject>> balls;
    for (const Drop& drop : drops) {
        GameObject& ball = engine.CreateGameObject("Ball");
        // The track keeps its start x of 2, so the balls fall on its centre line.
        ball.transform().SetPosition({2, 2, drop.z});
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
        balls.emplace_back(ball);
    }
    // 150 steps of 0.02 are 3 seconds, which leaves the balls time to land and settle.
    HeadlessDriver(engine, 0.02f).RunFrames(150);
    for (std::size_t index = 0; index < balls.size(); ++index) {
        // A resting ball has its centre one radius, 0.5, above the ground.
        EXPECT_NEAR(balls[index]->transform().position().y, drops[index].groundY + 0.5f, 0.02f)
            << "ball at z " << drops[index].z;
    }
}

TEST_F(LevelControllerTest, EmptyCustomLevelIsTheStartFollowedByTheFinish) {
    const LevelController& level = CustomLevel(1, 2);
    EXPECT_THAT(PieceNames(level), ElementsAre("Start", "Finish"));
    EXPECT_EQ(PositionOf(level, 1), glm::vec3(2, 0, 9.5f));
}

TEST_F(LevelControllerTest, FinishPieceHoldsOnlyItsCentreChunkWithThePodium) {
    const LevelController& level = CustomLevel(0, 3);
    Chunk* finish = level.GetFinishLine();
    ASSERT_NE(finish, nullptr);
    // With 3 bot lines an ordinary chunk group would hold 4 chunks; the finish still has one.
    EXPECT_EQ(finish->transform().parent()->childCount(), 1);
    auto* podium = finish->GetComponent<FinishLineChunk>();
    ASSERT_NE(podium, nullptr);
    ASSERT_EQ(podium->GetPodiumTransforms().size(), 3u);
    EXPECT_EQ(podium->GetPodiumTransforms()[1]->gameObject().name(), "Second");
    // activeInHierarchy also takes the parents into account, so a place counts as hidden while the
    // podium above it is switched off.
    EXPECT_FALSE(podium->GetPodiumTransforms()[0]->gameObject().activeInHierarchy());
    podium->TriggerFinish();
    EXPECT_TRUE(podium->GetPodiumTransforms()[0]->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(podium->GetChunkDistance(), 7.0f);
}

// Seeds give different draws; every seed must use each template once per cycle.
class DrawPileTest : public LevelControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DrawPileTest, EachTemplateOncePerCycleAndThePileRefillsWhenEmpty) {
    engine.random().Seed(static_cast<std::uint64_t>(GetParam()));
    LevelController& level = NewLevel(1);
    // Seven draws from three templates make two full cycles and one draw of a third, so Start and
    // Finish bring the list to 9.
    level.GenerateLevel(7);
    const std::vector<std::string> names = PieceNames(level);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "Start");
    EXPECT_EQ(names.back(), "Finish");
    const std::set<std::string> all{"A", "B", "C"};
    // Three names that form a set of three cannot contain a duplicate, and a set ignores the
    // order, which differs from seed to seed.
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.begin() + 4), all);
    EXPECT_EQ(std::set<std::string>(names.begin() + 4, names.begin() + 7), all);
    // The seventh came from the third, freshly refilled pile.
    EXPECT_EQ(level.availableLevelPieces().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawPileTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(LevelControllerTest, GeneratedLevelWithoutPiecesToDrawSaysSoAndStillFinishes) {
    // Works on a copy so that the original settings object keeps its pieces, and puts the copy in
    // the fixture's place before the level is made.
    auto emptyZone = std::make_shared<ZoningSettingsBase>(*zoning);
    emptyZone->zoningData.zoning[0].levelPieces.clear();
    zoning = emptyZone;
    LevelController& level = NewLevel(1);
    level.GenerateLevel(2);
    EXPECT_THAT(PieceNames(level), ElementsAre("Start", "Finish"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The zone has no level pieces to draw 2 from"));
}

TEST_F(LevelControllerTest, EveryLineChunkIsOwnedByItsLinesBotsAndEveryBuildingKnowsThePlayer) {
    LevelController& level = CustomLevel(0, 2);
    // The first racer is the player, as the check of player() below expects, and the other four
    // are Bot_1 to Bot_4.
    const std::vector<CharacterController*> racers = Racers(5);
    level.SetOwners(racers);
    const auto owners = [&](const Chunk& chunk) {
        std::vector<std::string> names;
        for (const auto& owner : chunk.buildings().front()->owners()) {
            names.push_back(owner->name());
        }
        return names;
    };
    int groups = 0;
    // Pieces 1 and 2 are A and B. Start and Finish are left out.
    for (int piece = 1; piece <= 2; ++piece) {
        for (const auto& group : level.allSpawnedLevelPieces()[piece]->myChunkGroups()) {
            ASSERT_EQ(group->transform().childCount(), 3);
            std::vector<std::vector<std::string>> lines;
            for (Transform* chunk : group->transform().children()) {
                const auto& building = chunk->gameObject().GetComponent<Chunk>()->buildings();
                EXPECT_EQ(building.front()->player(), &racers[0]->gameObject());
                lines.push_back(owners(*chunk->gameObject().GetComponent<Chunk>()));
            }
            // The first chunk is the player's line and has no owners. The bots are dealt to the
            // other two lines in turn, so 1 and 3 share one and 2 and 4 the other.
            EXPECT_THAT(lines[0], ElementsAre());
            EXPECT_THAT(lines[1], ElementsAre("Bot_1", "Bot_3"));
            EXPECT_THAT(lines[2], ElementsAre("Bot_2", "Bot_4"));
            ++groups;
        }
    }
    // Keeps the loops above from passing without having checked anything.
    EXPECT_EQ(groups, 3);
}

TEST_F(LevelControllerTest, MissingPieceTemplateIsReportedAndTheRestIsLaid) {
    LevelController& level = NewLevel(0);
    // This overload lays the listed pieces in order, while the one that takes a number draws that
    // many. The empty reference leaves no gap in the list: B directly follows Start.
    level.GenerateLevel(std::vector<TemplateRef>{TemplateRef{}, Template("templates/pieces/b")});
    EXPECT_THAT(PieceNames(level), ElementsAre("Start", "B", "Finish"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The level names a missing level piece"));
}

}  // namespace
}  // namespace brickfall::testing
