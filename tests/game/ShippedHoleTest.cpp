/*
 * Rolls the shipped player under real physics over a hole tile at z 0 and the flat tile that
 * follows it at z 20, once per zone folder. The fixture loads the settings, adds an input module
 * and lays both tiles; Player then spawns a racer and hands it to those tiles. The tests run a few
 * frames, start the race and step the engine until the racer's state or position meets a
 * condition. They cover being put back after a fall, with and without the hole's trigger, and the
 * autopilot's leap at normal and on-fire speed.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameAssets.h"
#include "characters/OldPlayerController.h"
#include "characters/OnFireMeter.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "framework/ServiceLocator.h"
#include "game/level/EnvironmentTile.h"
#include "game/race/TimeManager.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// Where the gap of every shipped hole tile ends, in the tile's own z.
constexpr float kGapEnd = 16.0f;

// A shipped hole tile with a flat tile after it, and the shipped player rolling onto it
// under real physics, as a race before level 4 meets it.
class ShippedHoleTest : public ::testing::TestWithParam<const char*> {
protected:
    ShippedHoleTest() : database(GameAssets::Open(engine, BRICKFALL_SOURCE_ASSETS)) {
        // The locator is set up before systems are added to it, and both settings systems hold
        // their assets before the first tile or player is instantiated.
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other",
                                        database.LoadAsset<OtherSettingsBase>("settings/other"));
        ServiceLocator::AddSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>(
                "settings/powerups", database.LoadAsset<PowerupSettingsBase>("settings/powerups"));
        auto module = std::make_unique<InputModule>();
        // The engine takes ownership of the module on the next line, so the raw pointer is taken
        // first; the autopilot tests add their input source through it.
        input = module.get();
        engine.AddModule(std::move(module));
        const std::string zone = GetParam();
        // The hole tile must be laid first: the lost-racer test reaches it as tiles.front().
        // Standing at z 0, its own z equals world z, so kGapEnd can be compared directly with
        // racer positions.
        Tile("templates/tiles/" + zone + "/hole", 0.0f);
        Tile("templates/tiles/" + zone + "/flat", 20.0f);
    }

    // GoogleTest's fatal assertions need a function returning void, so the check lives here and
    // not in the constructor. A missing template fails fatally during construction, and GoogleTest
    // then skips the test body.
    void Tile(const std::string& path, float z) {
        const GameObject* original = database.LoadTemplate(path);
        ASSERT_NE(original, nullptr) << path;
        GameObject& tile = Instantiator::Instantiate(*original);
        tile.transform().SetPosition({0, 0, z});
        tiles.emplace_back(tile.GetComponent<EnvironmentTile>());
    }

    // Call this after the tiles are laid, since it makes the new racer their owner. The lost-racer
    // test calls it again for each case, which hands the same tiles to the next racer.
    OldPlayerController& Player(const glm::vec3& at) {
        const GameObject* original = database.LoadTemplate("templates/characters/player");
        EXPECT_NE(original, nullptr);
        auto* player = Instantiator::Instantiate(*original).GetComponent<OldPlayerController>();
        EXPECT_NE(player, nullptr);
        auto* time = engine.CreateGameObject("Time").AddComponent<TimeManager>();
        player->Init(at, time, nullptr, nullptr, nullptr, nullptr);
        // The tiles wake as their racer comes near, as on a laid track.
        for (const Ref<EnvironmentTile>& tile : tiles) {
            tile->SetOwners({player});
        }
        return *player;
    }

    // The limit counts frames, so a racer that gets stuck ends in a failed assertion at the caller
    // and not in an endless run.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        return HeadlessDriver(engine).RunUntil(done, limit);
    }

    // Declared before the engine, so it is constructed first and outlives it. The engine in turn
    // must precede the database, which is a reference obtained from the opened engine.
    CapturingLogSink log;
    Engine engine;
    AssetDatabase& database;
    std::vector<Ref<EnvironmentTile>> tiles;
    InputModule* input = nullptr;
};

TEST_P(ShippedHoleTest, AFallIntoTheGapPutsTheRacerBackOnTheRoadJustPastItAndItRollsOn) {
    // Off the centre line, so a racer put back at x 0 would fail the exact comparison of x below.
    constexpr float kLine = 1.8f;
    OldPlayerController& player = Player({kLine, 0.4f, 8.0f});
    HeadlessDriver(engine).RunFrames(5);
    player.StartRace();
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::AFTER_FALL_IN_HOLE; }, 600))
        << "the player never fell into the gap; it is at z " << player.transform().position().z;
    // A copy, because the racer moves on; its height is compared again after the roll to z 30.
    const glm::vec3 putBack = player.transform().position();
    EXPECT_EQ(putBack.x, kLine);
    // With the gap ending at 16, the accepted strip is z 16.5 to 20, the last stretch of road on
    // the hole tile.
    EXPECT_GT(putBack.z, kGapEnd + 0.5f) << "put back into or before the gap";
    EXPECT_LT(putBack.z, 20.0f) << "put back beyond the hole tile";
    EXPECT_GT(putBack.y, 0.0f) << "put back below the road";
    EXPECT_LT(putBack.y, 1.0f) << "dropped from too high";

    // z 30 lies 10 units into the flat tile, so the racer must also have crossed the joint between
    // the tiles.
    ASSERT_TRUE(FramesUntil([&] { return player.transform().position().z > 30.0f; }, 900))
        << "stuck at z " << player.transform().position().z << " in state "
        << static_cast<int>(player.state());
    EXPECT_EQ(player.state(), States::ROLLING);
    EXPECT_NEAR(player.transform().position().y, putBack.y, 0.5f);
}

// Put back onto something that is not the road (a knocked-over block, a ledge), the racer sees
// no ground contact; once it rests there it has landed all the same and rolls on.
TEST_P(ShippedHoleTest, ARacerPutBackOntoAWreckRollsOnOnceItRests) {
    GameObject& wreck = engine.CreateGameObject("Wreck");
    // The box is 0.3 high and centred at y 0.15, so its top is at 0.3. It reaches from z 16 to 20
    // and x -5 to 5, covering the strip where the racer is put back.
    wreck.transform().SetPosition({0.0f, 0.15f, 18.0f});
    wreck.AddComponent<BoxCollider>()->SetSize({10.0f, 0.3f, 4.0f});
    OldPlayerController& player = Player({1.8f, 0.4f, 8.0f});
    HeadlessDriver(engine).RunFrames(5);
    player.StartRace();
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::AFTER_FALL_IN_HOLE; }, 600))
        << "the player never fell into the gap; it is at z " << player.transform().position().z;
    ASSERT_TRUE(FramesUntil([&] { return player.transform().position().z > 30.0f; }, 900))
        << "stuck at z " << player.transform().position().z << " in state "
        << static_cast<int>(player.state());
    EXPECT_EQ(player.state(), States::ROLLING);
}

TEST_P(ShippedHoleTest, TheAutopilotLeapsTheGap) {
    const Autopilot& pilot = input->AddSource(std::make_unique<Autopilot>());
    OldPlayerController& player = Player({0.0f, 0.4f, 4.0f});
    HeadlessDriver(engine).RunFrames(5);
    player.StartRace();
    bool fell = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The fall must be remembered as it happens: a racer that fell is put back, rolls on
            // and also passes z 30 in the ROLLING state, so the end position alone proves no leap.
            fell = fell || player.state() == States::AFTER_FALL_IN_HOLE;
            return player.transform().position().z > 30.0f;
        },
        900))
        << "stuck at z " << player.transform().position().z;
    EXPECT_FALSE(fell);
    EXPECT_EQ(pilot.leaps(), 1);
    EXPECT_EQ(player.state(), States::ROLLING);
}

// On fire the racer rolls faster, so the hold starts farther from the gap and still leaps it.
TEST_P(ShippedHoleTest, TheAutopilotAimsSoonerAndLeapsTheGapAtTheTopOnFireSpeed) {
    constexpr float kGapStart = 12.0f;
    const Autopilot& pilot = input->AddSource(std::make_unique<Autopilot>());
    OldPlayerController& player = Player({0.0f, 0.4f, 2.0f});
    OnFireMeter* meter = player.onFireMeter();
    ASSERT_NE(meter, nullptr);
    while (meter->onFireIndex() < 3) {
        meter->IncreaseOnFire();
    }
    HeadlessDriver(engine).RunFrames(5);
    player.StartRace();
    std::optional<float> holdFrom;
    bool fell = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Keeps the position of the first aiming frame; later frames must not overwrite it.
            if (!holdFrom && pilot.aimingFrames() > 0) {
                holdFrom = player.transform().position().z;
            }
            fell = fell || player.state() == States::AFTER_FALL_IN_HOLE;
            return player.transform().position().z > 30.0f;
        },
        900))
        << "stuck at z " << player.transform().position().z;
    ASSERT_TRUE(holdFrom) << "the autopilot never aimed";
    // A hold first seen at z 5, for example, is 12 - 5 = 7 units before the gap. That distance
    // must exceed the look-ahead constant, which shows that the aim moved back with the speed.
    EXPECT_GT(kGapStart - *holdFrom, Autopilot::kHoleLookAhead);
    EXPECT_FALSE(fell);
    EXPECT_EQ(pilot.leaps(), 1);
    EXPECT_EQ(meter->onFireIndex(), 3) << "the leap did not land cleanly";
}

// A gap whose trigger is missing, or a racer carried past a hole's trigger: far below the road
// with nothing under it, the racer is put back on its line just past the gap, as after a hole.
TEST_P(ShippedHoleTest, ARacerLostBelowAGapWithoutItsTriggerIsPutBackPastIt) {
    constexpr float kLine = 1.8f;
    constexpr float kBrink = 11.0f;
    // Without this object the gap has no trigger, so being put back has to come from the drop
    // itself.
    engine.Destroy(tiles.front()->transform().Find("Hole")->gameObject());
    const struct {
        const char* name;
        std::function<void(OldPlayerController&)> onTheWay;
    } cases[] = {
        {"rolling", [](OldPlayerController&) {}},
        {"on a ROLL", [](OldPlayerController& racer) { racer.OnPowerupPicked(PowerupType::ROLL); }},
        {"frozen at the brink",
         [&](OldPlayerController& racer) {
             // Freezing just past z 11 leaves about one unit of road before the gap starts at 12,
             // so the racer goes over the edge while frozen.
             ASSERT_TRUE(FramesUntil([&] { return racer.transform().position().z > kBrink; }, 600));
             racer.Freeze();
             ASSERT_EQ(racer.state(), States::FREEZED);
         }},
    };
    for (const auto& lost : cases) {
        OldPlayerController& player = Player({kLine, 0.4f, 4.0f});
        HeadlessDriver(engine).RunFrames(5);
        player.StartRace();
        lost.onTheWay(player);
        bool fell = false;
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Recorded before the state is tested, because being put back lifts the racer
                // above the road again. It proves a real drop below y -2 came first.
                fell = fell || player.transform().position().y < -2.0f;
                return player.state() == States::AFTER_FALL_IN_HOLE;
            },
            900))
            << lost.name << ": never put back; at z " << player.transform().position().z << ", y "
            << player.transform().position().y << " in state " << static_cast<int>(player.state());
        EXPECT_TRUE(fell) << lost.name;
        const glm::vec3 putBack = player.transform().position();
        EXPECT_EQ(putBack.x, kLine) << lost.name;
        EXPECT_GT(putBack.z, kGapEnd) << lost.name << ": put back into or before the gap";
        EXPECT_LT(putBack.z, kGapEnd + 3.0f) << lost.name << ": put back far beyond the gap";
        EXPECT_GT(putBack.y, 0.0f) << lost.name << ": put back below the road";
        EXPECT_LT(putBack.y, 1.5f) << lost.name << ": dropped from too high";
        ASSERT_TRUE(FramesUntil([&] { return player.transform().position().z > 30.0f; }, 900))
            << lost.name << ": stuck at z " << player.transform().position().z << " in state "
            << static_cast<int>(player.state());
        EXPECT_EQ(player.state(), States::ROLLING) << lost.name;
        engine.Destroy(player.gameObject());
        // Runs a frame after the destroy so the old racer is gone before the next case spawns its
        // own on the same tiles.
        HeadlessDriver(engine).RunFrames(1);
    }
}

// Each value is the folder name in the tile template paths, such as templates/tiles/city/hole.
INSTANTIATE_TEST_SUITE_P(Zones, ShippedHoleTest, ::testing::Values("city", "desert", "forest"));

}  // namespace
}  // namespace brickfall::testing
