/*
 * Checks the finish with the game's own templates: a racer that gets over the line takes the next
 * place, the first three go to the podium, and the player's finish ends the level. The fixture
 * builds only a ground slab, the finish chunk and the race components. Each test spawns its
 * racers, sets up the standings and then the handler that takes them, and moves racers over the
 * line by hand. One test crosses low through the trigger, the other passes above it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "characters/CharacterController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ServiceLocator.h"
#include "game/level/FinishLineChunk.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// The shipped finish chunk and racer templates: whoever of them reaches the line is counted.
class ShippedFinishTest : public ::testing::Test {
protected:
    static constexpr float kFinishZ = 30.0f;

    ShippedFinishTest() : database(GameAssets::Open(engine, BRICKFALL_SOURCE_ASSETS)) {
        ServiceLocator::Instance(engine);
        // No game boot runs here, so the settings system is added and given its asset by hand
        // before a racer is spawned.
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other",
                                        database.LoadAsset<OtherSettingsBase>("settings/other"));
        GameObject& ground = engine.CreateGameObject("Ground");
        ground.SetTag("Ground");
        ground.SetLayer(engine.layers().NameToLayer("Ground"));
        ground.transform().SetPosition({0, -0.5f, kFinishZ});
        // Centred at y -0.5 and 1 high, the slab has its top at y 0; it spans z -20 to 80 and x -5
        // to 5, under every lane used.
        ground.AddComponent<BoxCollider>()->SetSize({10, 1, 100});
        finish = Spawn<FinishLineChunk>("templates/chunks/finish", {0, 0, kFinishZ});
        GameObject& race = engine.CreateGameObject("Race");
        standings = race.AddComponent<RaceInfoProvider>();
        handler = race.AddComponent<RaceEndHandler>();
    }

    template <class T>
    T* Spawn(const std::string& path, const glm::vec3& at) {
        const GameObject* original = database.LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        GameObject& copy = Instantiator::Instantiate(*original, at, glm::quat(1, 0, 0, 0));
        return copy.GetComponent<T>();
    }
    CharacterController& Racer(const std::string& look, float x) {
        auto* racer = Spawn<CharacterController>("templates/characters/" + look, {});
        // Starts the racer 3 short of the line, so that nobody has finished before a test moves
        // it.
        racer->Init({x, 0.2f, kFinishZ - 3.0f}, nullptr);
        return *racer;
    }
    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }
    // Puts a racer on the line, the way it rolls over it.
    void Cross(CharacterController& racer) {
        // Keeping x and y leaves the racer in its lane and low enough to meet the trigger; the two
        // frames let the crossing be counted before the next racer is moved.
        const glm::vec3 at = racer.transform().position();
        racer.transform().SetPosition({at.x, at.y, kFinishZ});
        Frames(2);
    }

    // Built top down and destroyed in reverse: the log outlives the engine, and the engine exists
    // before the database is opened on it.
    CapturingLogSink log;
    Engine engine;
    AssetDatabase& database;
    FinishLineChunk* finish = nullptr;
    RaceInfoProvider* standings = nullptr;
    RaceEndHandler* handler = nullptr;
};

TEST_F(ShippedFinishTest, EveryShippedRacerCrossingTheLineTakesItsPlaceOnThePodium) {
    CharacterController& player = Racer("player", 0);
    std::vector<CharacterController*> bots{&Racer("bot_cap", -1.8f), &Racer("bot_crest", 1.8f),
                                           &Racer("bot_backpack", -3.6f), &Racer("bot_cap", 3.6f)};
    auto field = std::make_shared<RaceEndHandler::Characters>();
    field->emplace_back(player);
    for (CharacterController* bot : bots) {
        field->emplace_back(bot);
    }
    standings->Setup(player, bots, finish->transform().position());
    handler->Setup(*finish, nullptr, field, *standings);
    Frames(5);

    // StartRace is not called here, so the order of these calls sets the finishing order: bots[2]
    // first, bots[0] second, the player third.
    Cross(*bots[2]);
    Cross(*bots[0]);
    Cross(player);
    EXPECT_EQ(bots[2]->racePosition(), 1);
    EXPECT_EQ(bots[0]->racePosition(), 2);
    EXPECT_EQ(player.racePosition(), 3);
    // The player's own finish is enough, with two bots still short of the line.
    EXPECT_TRUE(handler->levelFinished());
    // The places are the finish chunk's podium places, best first.
    const std::vector<Transform*> places = finish->GetPodiumTransforms();
    ASSERT_EQ(places.size(), 3u);
    for (const Transform* place : places) {
        EXPECT_EQ(place->gameObject().tag(), "Podium");
    }
    // A placed racer's position is 0.7 above its podium place.
    const glm::vec3 lift(0, 0.7f, 0);
    EXPECT_LT(glm::distance(bots[2]->transform().position(), places[0]->position() + lift), 0.1f);
    EXPECT_LT(glm::distance(bots[0]->transform().position(), places[1]->position() + lift), 0.1f);
    EXPECT_LT(glm::distance(player.transform().position(), places[2]->position() + lift), 0.1f);
    EXPECT_THAT(std::vector<int>({bots[1]->racePosition(), bots[3]->racePosition()}),
                ElementsAre(99, 99));
    EXPECT_TRUE(finish->transform().Find("Podium")->gameObject().activeSelf());
    EXPECT_TRUE(finish->transform().Find("Confetti")->gameObject().activeSelf());
}

// The trigger is 5 high and 12 wide: a racer thrown over it in a knock-down or leaping above it
// is found past the line all the same. Without that a knocked-down player past the line, or a
// bot that missed its last jump, raced on for ever.
TEST_F(ShippedFinishTest, ARacerOverTheLineAboveTheTriggerFinishesAndABotEndsItsRaceThere) {
    CharacterController& player = Racer("player", 0);
    CharacterController& bot = Racer("bot_cap", 1.8f);
    auto field = std::make_shared<RaceEndHandler::Characters>();
    field->emplace_back(player);
    field->emplace_back(bot);
    standings->Setup(player, {&bot}, finish->transform().position());
    handler->Setup(*finish, nullptr, field, *standings);
    Frames(5);
    player.StartRace();
    bot.StartRace();
    const auto overTheLine = [this](CharacterController& racer) {
        // Height 8 clears a trigger 5 high and z is already 3 past it, so the racer's position has
        // to reveal the finish.
        racer.transform().SetPosition({racer.transform().position().x, 8.0f, kFinishZ + 3.0f});
    };

    overTheLine(bot);
    Frames(3);
    EXPECT_EQ(bot.racePosition(), 1);
    EXPECT_EQ(bot.state(), CharacterController::States::END);
    // A bot's finish takes a place but does not end the level.
    EXPECT_FALSE(handler->levelFinished());

    player.ApplyHit(false, false);
    ASSERT_EQ(player.state(), CharacterController::States::OBSTACLE_HIT);
    Frames(10);
    // The knock-down does not stop the finish: the player goes to END and onto the second podium
    // place, as the bot already holds the first.
    overTheLine(player);
    Frames(3);
    EXPECT_EQ(player.racePosition(), 2);
    EXPECT_TRUE(handler->levelFinished());
    EXPECT_EQ(player.state(), CharacterController::States::END);
    const std::vector<Transform*> places = finish->GetPodiumTransforms();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_LT(
        glm::distance(player.transform().position(), places[1]->position() + glm::vec3(0, 0.7f, 0)),
        0.1f);
}

}  // namespace
}  // namespace brickfall::testing
