// The handler that creates the player from its template and drives only the player's
// own controller.
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/CharacterTypes.h"
#include "characters/PlayerABTestHandler.h"
#include "characters/PlayerTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "presentation/feedback/FeedbackTypes.h"
#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

// One player template and what the handler should report for it. Spawned and driven differ: a
// template can produce a player that counts as spawned although the handler has no controller of
// its own kind to drive.
struct TemplateCase {
    const char* name;
    const char* controller;  // the root's extra component, or none
    bool spawned;
    bool driven;
    int positionAfterInit;  // the race position was 2 before Init
};

class PlayerABTestHandlerTest : public PlayerFixture,
                                public ::testing::WithParamInterface<TemplateCase> {
protected:
    // The types are registered before any template is read, since the JSON refers to components by
    // type name.
    PlayerABTestHandlerTest() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        PhysicsTypes::Register(registry);
        RenderTypes::Register(registry);
        FeedbackTypes::Register(registry);
        CharacterTypes::Register(registry);
        PlayerTypes::Register(registry);
        database = &AssetDatabase::Install(engine, assets.path());
    }

    // Creates a handler and, given a path, fills its prefab field through the type description, as
    // designer data would. A null path leaves the field unassigned, which is the case the last
    // test needs.
    PlayerABTestHandler& Handler(const char* templatePath) {
        auto* handler =
            engine.CreateGameObject("PlayerHandler").AddComponent<PlayerABTestHandler>();
        if (templatePath) {
            // The context carries the database here, because the field being read is a path to a
            // template asset.
            ReadContext context(database, "fixture");
            context.SetOwner(&handler->gameObject());
            TypeDescription::Of<PlayerABTestHandler>().Read(
                {{"_playerControllerPrefab", templatePath}}, handler, context);
        }
        return *handler;
    }

    TemporaryFolder assets;
    AssetDatabase* database = nullptr;
};

TEST_P(PlayerABTestHandlerTest, DrivesOnlyThePlayersOwnController) {
    const TemplateCase& test = GetParam();
    // The TrajectoryLine is there because OldPlayerController logs an error without one, and the
    // test ends by expecting no errors at all.
    nlohmann::json components = {{{"type", "Rigidbody"}}, {{"type", "TrajectoryLine"}}};
    if (test.controller) {
        components.push_back({{"type", test.controller}});
    }
    std::filesystem::create_directories(assets.path() / "templates");
    assets.Put("templates/player.json",
               nlohmann::json{{"name", "Player"}, {"components", components}}.dump());
    // The path is relative to the assets folder and leaves out the .json extension of the file
    // written above.
    PlayerABTestHandler& handler = Handler("templates/player");
    EXPECT_TRUE(handler.HaveLoaded());
    EXPECT_EQ(tracker->buildId, PlayerABTestHandler::kBuildId);
    EXPECT_FALSE(handler.IsPlayerSpawned());

    // An object comes back in all three cases, even for the template without a controller. That
    // case shows up in IsPlayerSpawned(), not in the returned pointer.
    GameObject* player = handler.InstantiatePlayer();
    ASSERT_NE(player, nullptr) << test.name;
    EXPECT_EQ(handler.IsPlayerSpawned(), test.spawned) << test.name;
    EXPECT_EQ(handler.PlayerController() != nullptr, test.driven) << test.name;
    // Looks up the base class, so both controller types receive position 2 and the template
    // without one is skipped. The value marks whether Init touches the controller afterwards.
    if (auto* racer = player->GetComponent<CharacterController>()) {
        racer->SetRacePositionValue(2);
    }
    // Init and the tutorial call are made in all cases, including those where PlayerController()
    // is null. The handler has to accept them there without logging an error.
    handler.Init({0, 1, 0}, timeManager, haptics, nullptr, hud, nullptr);
    handler.EnableTutorialMode(true);
    EXPECT_EQ(handler.GetPlayerPosition(), test.positionAfterInit) << test.name;
    if (OldPlayerController* controller = handler.PlayerController()) {
        EXPECT_EQ(controller->tutorialState(),
                  OldPlayerController::TutorialStates::JUMP_IGNORE_INPUT);
        EXPECT_TRUE(controller->powerupTutorialEnabled());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << test.name;
}

// Init resets the position of the handler's own controller from 2 to 100. The swipe controller is
// left alone and keeps its 2. With no controller at all the handler answers 3.
INSTANTIATE_TEST_SUITE_P(
    Templates, PlayerABTestHandlerTest,
    ::testing::Values(TemplateCase{"player", "OldPlayerController", true, true, 100},
                      TemplateCase{"swipe", "PlayerSwipeController", true, false, 2},
                      TemplateCase{"none", nullptr, false, false, 3}));

TEST_F(PlayerABTestHandlerTest, WithoutATemplateNothingIsCreated) {
    PlayerABTestHandler& handler = Handler(nullptr);
    // With no template assigned the call returns null and logs an error, and the handler can still
    // be queried afterwards: it reports no player and its fallback position.
    EXPECT_EQ(handler.InstantiatePlayer(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerABTestHandler: no player template assigned"));
    EXPECT_FALSE(handler.IsPlayerSpawned());
    EXPECT_EQ(handler.GetPlayerPosition(), PlayerABTestHandler::kPositionWithoutController);
}

}  // namespace
}  // namespace brickfall::testing
