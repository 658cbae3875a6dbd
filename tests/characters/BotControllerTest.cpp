// Bots: the jump plan around a building's range, rubber banding, the tutorial, unseen hits
// and visibility.
#include <gtest/gtest.h>

#include "characters/BotController.h"
#include "characters/RaceInfo.h"
#include "data/settings/RubberBandingSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/PoolSystem.h"
#include "tests/characters/PlayerFixture.h"
#include "world/WorldTypes.h"

namespace brickfall::testing {
namespace {

using JumpStates = BotController::JumpStates;
using States = CharacterController::States;

// One planned jump: the inputs, then the range, angle and flags expected from them.
struct PlanCase {
    const char* name;
    // Degrees added to both ends of the recommended range; a negative value narrows it.
    float deviation;
    float drawAt;  // where in [lo, hi] the draw lands, 0..1
    // The range after widening and the angle drawn from it. A closed range has lo at or above hi,
    // and the angle is then the mean of the two.
    float lo, hi, angle;
    bool ignoreNext, cancelled;
};

// A building recommending [30, 50] for a racer that jumps between 20 and 70 degrees.
TEST(BotJumpPlan, DrawsAroundTheRecommendedRangeAndCancelsOutsideTheJumpLimits) {
    const PlanCase cases[] = {
        {"level deviation, lowest draw", 10, 0.0f, 20, 60, 20, false, true},
        {"level deviation, inside", 10, 0.5f, 20, 60, 40, false, false},
        {"level deviation, highest draw", 10, 1.0f, 20, 60, 60, false, false},
        {"plus a band's extra 5", 15, 0.25f, 15, 65, 27.5f, false, false},
        {"too wide: a draw past the limit", 25, 1.0f, 5, 75, 75, false, true},
        {"a band closing the range", -15, 0.5f, 45, 35, 40, true, false},
        {"exactly closed", -10, 0.5f, 40, 40, 40, true, false},
    };
    for (const PlanCase& c : cases) {
        // The draw is passed in as a function, so the test decides where it lands instead of a
        // random generator. Deviation 15 turns [30, 50] into [15, 65], and a draw at 0.25 gives 15
        // + 50 * 0.25 = 27.5. Landing exactly on the lower limit of 20 already cancels the jump,
        // as the first case shows, and so does 75 against the upper limit of 70.
        const auto plan =
            BotController::PlanAngle(30, 50, c.deviation, {20, 70},
                                     [&](float lo, float hi) { return lo + (hi - lo) * c.drawAt; });
        EXPECT_FLOAT_EQ(plan.lo, c.lo) << c.name;
        EXPECT_FLOAT_EQ(plan.hi, c.hi) << c.name;
        EXPECT_FLOAT_EQ(plan.angle, c.angle) << c.name;
        EXPECT_EQ(plan.ignoreNextCollision, c.ignoreNext) << c.name;
        EXPECT_EQ(plan.cancelled, c.cancelled) << c.name;
    }
}

// What a bot reads of the standings: where the player is.
class StandingsStub : public Behaviour, public RaceInfo {
public:
    // Tests write this directly to put the player at a chosen distance, so no player object has to
    // be moved.
    float playerZ = 0.0f;
    int GetPlayerRacePosition() const override { return 1; }
    int GetAmountOfRaceParticipants() const override { return 2; }
    float GetPlayerPosition() const override { return playerZ; }
    int GetRacePosition(const CharacterController& /*racer*/) const override { return 2; }
    std::vector<CharacterController*> GetAllParticipantsExcept(
        const CharacterController& /*chosen*/) const override {
        return {};
    }
};

class BotTest : public PlayerFixture {
protected:
    BotTest() {
        // Adds one more on-fire entry to the list in the settings; the rubber banding test below
        // needs the meter to reach index 3.
        settings->onFireData.push_back({260.0f, 1.3f});
        // Buildings stay awake without a player near them; the culling test turns it on.
        settings->SetOptimizationMode(false);
        banding = std::make_shared<RubberBandingSettingsBase>();
        // The system and the fixture share this settings object, so bands added later through Band
        // are seen by the bots.
        ServiceLocator::AddSystem<RubberBandingSystem>(engine)->settingsBase =
            AssetRef<RubberBandingSettingsBase>("settings/rubber_banding", banding);
        standings = engine.CreateGameObject("Standings").AddComponent<StandingsStub>();
    }

    // Builds a complete bot by hand and returns it ready for StartRace. The children are made
    // before ReadInto, which refers to them by name, and Init and the standings come after the
    // fields are filled.
    BotController& Bot(float x = 0.0f, float z = 0.0f) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Bot_1");
        root.SetLayer(kCharactersLayer);
        root.AddComponent<Rigidbody>();
        GameObject& capsule = Child(root, "Collider", {0, 0, 0});
        capsule.SetLayer(kCharactersLayer);
        capsule.AddComponent<CapsuleCollider>();
        Child(root, "Visual", {0, 0, 0});
        Child(root, "Effects", {0, 0, 0});
        root.AddComponent<OnFireMeter>();
        root.AddComponent<CharacterEffects>();
        auto* bot = root.AddComponent<BotController>();
        ReadInto(*bot, {{"_capsuleCollider", "Collider"},
                        {"_visualRoot", "Visual"},
                        {"_canToggleVisibility", {"Visual", "Effects"}},
                        {"_groundLayerMask", 1 << kGroundLayer}});
        bot->Init({x, 0.4f, z}, timeManager);
        bot->SetRaceInfoProvider(standings);
        return *bot;
    }

    // A band of [from, to) around the player with this extra deviation and boost.
    void Band(int from, int to, float extra, int boost) {
        banding->rubberBandingData.zoning.push_back({{from, to}, extra, boost});
    }

    // Runs until the bot has planned a jump at a building; whether it did.
    bool UntilPlanned(const BotController& bot) {
        // Returns at once if a plan is already under way, so a test that waits for a second
        // building must first let the earlier jump finish. After 600 frames without a plan it
        // gives up and returns false.
        return FramesUntil([&] { return bot.jumpState() != JumpStates::NONE; }, 600);
    }

    std::shared_ptr<RubberBandingSettingsBase> banding;
    StandingsStub* standings = nullptr;
};

TEST_F(BotTest, ASeededDrawPicksTheAngleAndTheWaitInsideTheBandWidenedRange) {
    // The band's 5 is added to the bot's own deviation of 10, so [30, 50] becomes [15, 65], the
    // bounds checked below.
    Band(-100, 100, 5.0f, 0);
    Building(4.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 50}});
    Building(24.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 50}});
    BotController& bot = Bot();
    bot.SetAngleDeviation(10.0f);
    bot.SetJumpWaitDelay(0.5f);
    Frames(3);
    bot.StartRace();
    std::vector<float> angles;
    for (int building = 0; building < 2; ++building) {
        // Seeding again before each building puts the generator in the same state for both plans,
        // which is what makes the two angles comparable.
        engine.random().Seed(11);
        ASSERT_TRUE(UntilPlanned(bot)) << "building " << building;
        EXPECT_GE(bot.jumpAngle(), 15.0f);
        EXPECT_LE(bot.jumpAngle(), 65.0f);
        EXPECT_GE(bot.jumpWaitTime(), 0.0f);
        EXPECT_LE(bot.jumpWaitTime(), 0.5f);
        angles.push_back(bot.jumpAngle());
        // Waits for the first jump to end; otherwise the next UntilPlanned would return
        // immediately with the old plan and the angles would match trivially.
        ASSERT_TRUE(FramesUntil([&] { return bot.jumpState() == JumpStates::NONE; }, 600));
    }
    EXPECT_FLOAT_EQ(angles[0], angles[1]) << "the same seed draws the same angle";
}

TEST_F(BotTest, AClosedRangeGivesTheMeanAndLetsTheNextHitOfAHiddenBotThrough) {
    // The recommended range is 20 degrees wide, so it closes once the deviations add up to -10 or
    // less. The bot then takes the mean of 30 and 50 and lets its next collision pass.
    Band(-100, 100, -25.0f, 0);
    Building(4.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 50}});
    BotController& bot = Bot();
    Frames(3);
    bot.StartRace();
    ASSERT_TRUE(UntilPlanned(bot));
    EXPECT_FLOAT_EQ(bot.jumpAngle(), 40.0f);
    EXPECT_TRUE(bot.ignoreNextCollision());
}

TEST_F(BotTest, TutorialJumpsAreSeventyFirstThenBetweenFiftyAndSeventy) {
    // The recommended angles of 10 to 20 lie far from the tutorial's, so a result of 50 or more
    // cannot have come from the building.
    Building(4.0f, {{"_botJumpAngleMin", 10}, {"_botJumpAngleMax", 20}});
    Building(30.0f, {{"_botJumpAngleMin", 10}, {"_botJumpAngleMax", 20}});
    BotController& bot = Bot();
    Frames(3);
    bot.StartRace();
    bot.EnableTutorialMode();
    ASSERT_TRUE(UntilPlanned(bot));
    EXPECT_FLOAT_EQ(bot.jumpAngle(), 70.0f);
    // Takes the bot well past the first building, so that the plan awaited next belongs to the one
    // at 30.
    ASSERT_TRUE(FramesUntil([&] { return bot.transform().position().z > 20.0f; }, 1200));
    ASSERT_TRUE(UntilPlanned(bot));
    EXPECT_GE(bot.jumpAngle(), 50.0f);
    EXPECT_LE(bot.jumpAngle(), 70.0f);
}

TEST_F(BotTest, TutorialBotsRollAtTheBaseSpeedWhateverTheirOnFireLevel) {
    // Side by side at x -3 and 3, both start level and their z positions can be compared directly.
    BotController& tutorial = Bot(-3.0f);
    BotController& plain = Bot(3.0f);
    Frames(3);
    for (BotController* bot : {&tutorial, &plain}) {
        bot->StartRace();
        // Both meters get the same two raises, so tutorial mode is the one difference left between
        // the bots.
        bot->onFireMeter()->IncreaseOnFire();
        bot->onFireMeter()->IncreaseOnFire();
    }
    tutorial.EnableTutorialMode();
    standings->playerZ = 1000.0f;  // no band, no boost
    Seconds(2.0f);
    // With the on-fire speed ignored, the tutorial bot must have fallen more than half a unit
    // behind after two seconds.
    EXPECT_LT(tutorial.transform().position().z, plain.transform().position().z - 0.5f);
}

TEST_F(BotTest, RubberBandingRaisesOnFireOnceAPeriodUpToTheBandsBoost) {
    Band(-100, 100, 0.0f, 3);
    BotController& bot = Bot();
    Frames(3);
    bot.StartRace();
    // The waits add up: the level is read at 1.05, 2.05, 3.05 and 5.05 seconds. The extra 0.05
    // keeps the reading clear of the moment the level rises, and the last wait is long enough for
    // two more raises, which the band's boost of 3 must hold back.
    const std::pair<float, int> checks[] = {{1.05f, 1}, {1.0f, 2}, {1.0f, 3}, {2.0f, 3}};
    for (const auto& [seconds, level] : checks) {
        Seconds(seconds);
        EXPECT_EQ(bot.onFireMeter()->onFireIndex(), level);
    }
}

struct UnseenCase {
    // How far ahead of the bot the player is kept, along z.
    float behindPlayer;
    bool unseen;
};

class BotUnseenHitTest : public BotTest, public ::testing::WithParamInterface<UnseenCase> {
protected:
    // One locked piece across the track, behind a jump trigger whose range lies past the
    // bot's jump limits, so the bot rolls into it; under `holder` when given.
    BuildingController& Wall(Transform* holder = nullptr) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Tower");
        root.transform().SetParent(holder, false);
        root.transform().SetPosition({0, 0, 6});
        // The piece fills z 6.5 to 7.5, wider than the bot's lane, so a bot rolling straight on
        // runs into it.
        GameObject& piece = Box("Piece", {0, 1, 7}, {4, 2, 1}, Kind::Kinematic);
        piece.SetTag("Obstacle");
        piece.transform().SetParent(&root.transform());
        auto* trigger = root.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({4, 4, 1});
        // Relative to the root at z 6 this puts the trigger at z 3.5 to 4.5, so the bot meets it,
        // and has its jump plan cancelled, before it reaches the piece.
        trigger->SetCenter({0, 2, -2});
        auto* building = root.AddComponent<BuildingController>();
        ReadInto(*building, {{"_botJumpAngleMin", 80}, {"_botJumpAngleMax", 85}});
        return *building;
    }
};

// A building it cannot clear (its range lies past the jump limits), on the bot's way.
TEST_P(BotUnseenHitTest, FarBehindThePlayerAHitStopsWithoutARagdollAndClearsTheBuilding) {
    Wall();
    BotController& bot = Bot();
    // Without any deviation the range stays at 80 to 85; a wide one could draw an angle the bot is
    // able to jump at.
    bot.SetAngleDeviation(0.0f);
    Frames(3);
    bot.StartRace();
    const bool hit = FramesUntil(
        [&] {
            // Moved along every frame, so the distance is still the chosen one at the moment of
            // the hit, whenever that comes.
            standings->playerZ = bot.transform().position().z + GetParam().behindPlayer;
            return bot.hitOutsideCamera() || bot.state() == States::OBSTACLE_HIT;
        },
        600);
    ASSERT_TRUE(hit);
    EXPECT_EQ(bot.hitOutsideCamera(), GetParam().unseen);
    // Leaves time for the building's removal to take effect before it is searched for.
    Frames(2);
    EXPECT_EQ(engine.FindObjectOfType<BuildingController>() == nullptr, GetParam().unseen);
    if (GetParam().unseen) {
        // An unseen hit leaves the state at rolling; the flag alone marks it, and it clears once
        // the time a visible knock-down would take has passed.
        EXPECT_EQ(bot.state(), States::ROLLING);
        Seconds(bot.GetTotalTimeInRagdollWhenHit() + 0.1f);
        EXPECT_FALSE(bot.hitOutsideCamera());
    }
}

// The two distances sit just either side of the point where a hit stops being visible.
INSTANTIATE_TEST_SUITE_P(Distances, BotUnseenHitTest,
                         ::testing::Values(UnseenCase{10.5f, true}, UnseenCase{9.5f, false}));

// In a pooled chunk the building an unseen bot clears is only switched off, so the chunk goes
// back to its pool whole instead of being destroyed on return and made again.
TEST_F(BotUnseenHitTest, APooledBuildingClearedUnseenIsSwitchedOffAndItsChunkComesBackWhole) {
    // A pool copies only the parts of kinds it knows.
    PhysicsTypes::Register(TypeRegistry::Of(engine));
    WorldTypes::Register(TypeRegistry::Of(engine));
    auto* pools = ServiceLocator::AddSystem<PoolSystem>(engine);
    GameObject& chunk = engine.CreateGameObject("Chunk");
    // The chunk serves as the pool's template and stays inactive; the bot races against the
    // building in the spawned copy.
    chunk.SetActive(false);
    Wall(&chunk.transform());
    GameObject* instance = pools->Spawn(chunk);
    BotController& bot = Bot();
    bot.SetAngleDeviation(0.0f);
    Frames(3);

    bot.StartRace();
    ASSERT_TRUE(FramesUntil(
        [&] {
            standings->playerZ = bot.transform().position().z + 10.5f;
            return bot.hitOutsideCamera();
        },
        600));
    Frames(2);
    // The argument includes inactive objects in the search. The building has been switched off by
    // now, so a plain search would miss it and look like a destroyed one.
    auto* building = instance->GetComponentInChildren<BuildingController>(true);
    ASSERT_NE(building, nullptr) << "destroyed";
    EXPECT_FALSE(building->gameObject().activeSelf());

    pools->Release(*instance);
    // Getting the same object back shows that the pool accepted the chunk as whole. The building
    // switched off earlier has to be active again too, or the next user of the chunk would find a
    // gap.
    EXPECT_EQ(pools->Spawn(chunk), instance) << "made again";
    EXPECT_TRUE(building->gameObject().activeInHierarchy());
}

TEST_F(BotTest, HiddenAwayFromThePlayerAndAlwaysShownOnceFinished) {
    // The fixture turns this off for the other tests; without it the bot would not be hidden at
    // any distance.
    settings->SetOptimizationMode(true);
    BotController& bot = Bot();
    Frames(3);
    bot.StartRace();
    Transform* visualTransform = bot.transform().Find("Visual");
    ASSERT_NE(visualTransform, nullptr);
    GameObject* visual = &visualTransform->gameObject();
    // Positive values put the player ahead of the bot. The limits differ by side: a bot in front
    // of the player is still shown at 24 and hidden at 26, while one behind is shown at 9 and
    // hidden at 11.
    const std::pair<float, bool> cases[] = {
        {0.0f, true}, {-24.0f, true}, {-26.0f, false}, {9.0f, true}, {11.0f, false}};
    for (const auto& [playerAhead, shown] : cases) {
        // Worked out from the current position each time, because the bot keeps rolling between
        // the cases.
        standings->playerZ = bot.transform().position().z + playerAhead;
        Frames(1);
        EXPECT_EQ(bot.visible(), shown) << playerAhead;
        EXPECT_EQ(visual->activeSelf(), shown) << playerAhead;
    }
    // Gives the bot its finishing place. The player is then put 50 ahead, a distance that would
    // hide a racer still in the race.
    bot.SetRacePosition(2, false);
    standings->playerZ = bot.transform().position().z + 50.0f;
    Frames(2);
    EXPECT_TRUE(bot.visible());
}

}  // namespace
}  // namespace brickfall::testing
