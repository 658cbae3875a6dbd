// Buildings that force a jump, the finish line's last jump, and crashing into buildings.
#include <gtest/gtest.h>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "game/level/EnvironmentTile.h"
#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// What a building asks for and what should follow. An angle of 0 means the player is expected to
// roll past without a request.
struct ForcedCase {
    const char* name;
    bool forced;
    const char* tag;
    float angle;  // 0: no automatic jump
    States afterJump;
    bool separate = false;  // the jump trigger stands apart from the building
};

class ForcedJumpTest : public PlayerFixture, public ::testing::WithParamInterface<ForcedCase> {
protected:
    // A chunk holding the building and, beside it, the trigger that stands for it.
    void SeparateTrigger(const nlohmann::json& fields) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& chunk = engine.CreateGameObject("Chunk");
        // The building stands at z 8 and has no trigger of its own, while the separate trigger
        // stands at z 4. A request near z 4 can therefore come only from the trigger, which is
        // tied to the building just by sharing its chunk.
        ReadInto(*Child(chunk, "Tower", {0, 0, 8}).AddComponent<BuildingController>(), fields);
        GameObject& trigger = Child(chunk, "JumpTrigger", {0, 2, 4});
        auto* box = trigger.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 4, 1});
        trigger.AddComponent<ObstacleSeparateJumpTrigger>();
    }
};

TEST_P(ForcedJumpTest, TiltsInOneStepAndJumpsInTheNext) {
    const ForcedCase& test = GetParam();
    // With limits of 40 and 50 an ordinary building asks for the mean, 45, and one tagged as the
    // finish line for the upper limit, 50.
    const nlohmann::json fields{
        {"_botJumpAngleMin", 40}, {"_botJumpAngleMax", 50}, {"_jumpForced", test.forced}};
    if (test.separate) {
        SeparateTrigger(fields);
    } else {
        Building(4.0f, fields, test.tag);
    }
    OldPlayerController& player = Player();
    Frames(3);
    player.StartRace();
    // Checked after each frame because the request is short-lived: the next step uses it up and
    // sets the angle back to zero. Stopping on the first frame that shows it fixes the starting
    // point for the frame counts below.
    const bool requested = FramesUntil([&] { return player.autoJumpAngle() > 0.0f; }, 200);
    // The trigger ends at z 4.5, so a player beyond z 5 has gone through it and the missing
    // request is not due to stopping short.
    if (test.angle == 0.0f) {
        EXPECT_FALSE(requested) << test.name;
        EXPECT_EQ(player.state(), States::ROLLING) << test.name;
        EXPECT_GT(player.transform().position().z, 5.0f) << test.name << " rolled past";
        return;
    }
    ASSERT_TRUE(requested) << test.name;
    EXPECT_FLOAT_EQ(player.autoJumpAngle(), test.angle) << test.name;
    // The first frame turns the body to the requested angle and clears the request, while the
    // player still rolls. The jump needs this step first, since it leaves along the body's tilt.
    Frames(1);
    EXPECT_EQ(player.state(), States::ROLLING) << test.name;
    EXPECT_NEAR(player.GetJumpAngle(), test.angle, 1e-3f) << test.name;
    EXPECT_EQ(player.autoJumpAngle(), 0.0f) << test.name;
    // The second frame performs the jump. The upward speed is checked as well as the state,
    // because the finish line ends in END and not in JUMPING.
    Frames(1);
    EXPECT_EQ(player.state(), test.afterJump) << test.name;
    EXPECT_GT(player.rigidBody()->velocity().y, 0.0f) << test.name;
}

// The separate trigger must give the same 45 degrees and the same state as the building's own
// trigger, which shows that it reads the building's limits.
INSTANTIATE_TEST_SUITE_P(
    Buildings, ForcedJumpTest,
    ::testing::Values(ForcedCase{"forced", true, "", 45.0f, States::JUMPING},
                      ForcedCase{"finish line", true, "FinishLine", 50.0f, States::END},
                      ForcedCase{"not forced", false, "", 0.0f, States::ROLLING},
                      ForcedCase{"separate trigger", true, "", 45.0f, States::JUMPING, true}));

// The final state and the tracker events expected after the player reaches the wall, with and
// without the roll powerup.
struct CrashCase {
    const char* name;
    bool invincible;
    States state;
    std::vector<std::string> events;
};

class BuildingCrashTest : public PlayerFixture, public ::testing::WithParamInterface<CrashCase> {
protected:
    // One locked piece tagged as an obstacle, across the track.
    BuildingController& Wall() {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Tower");
        root.transform().SetPosition({0, 0, 6});
        GameObject& piece = Box("Piece", {0, 1, 6}, {4, 2, 1}, Kind::Kinematic);
        piece.SetTag("Obstacle");
        // The piece is parented before the BuildingController is added, so the building already
        // has its piece when the controller arrives. The piece carries the obstacle tag, not the
        // root.
        piece.transform().SetParent(&root.transform());
        return *root.AddComponent<BuildingController>();
    }
};

TEST_P(BuildingCrashTest, KnocksThePlayerDownAndReportsItUnlessInvincible) {
    const CrashCase& test = GetParam();
    auto powerups = std::make_shared<PowerupSettingsBase>();
    // Fixes which powerup is granted, so that pressing W below leads to the roll powerup and its
    // invincibility and not to another type.
    powerups->forcedPowerupType = PowerupType::ROLL;
    ServiceLocator::GetSystem<PowerupSettingsSystem>(engine)->settingsBase =
        AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
    BuildingController& building = Wall();
    OldPlayerController& player = Player();
    // The building is told about its player and owners by hand, as no level code does it in this
    // scene.
    building.SetPlayer(&player.gameObject());
    building.SetOwners({&player.gameObject()});
    Frames(3);
    player.StartRace();
    if (test.invincible) {
        script->KeyPress(script->framesFed(), Key::W);
        Frames(3);
        // Stops the case here if the powerup did not start, since the crash that followed would
        // otherwise be blamed on the building.
        ASSERT_GT(player.timeInvincible(), 0.0f);
    }
    ASSERT_TRUE(FramesUntil([&] { return building.isTouched(); }, 300)) << test.name;
    // Leaves time after the contact for the knockdown and its report, and equally for an unwanted
    // report in the invincible case.
    Frames(20);
    EXPECT_EQ(player.state(), test.state) << test.name;
    EXPECT_EQ(tracker->events, test.events) << test.name;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << test.name;
    // The one display call comes from starting the powerup. The crash itself asks nothing of the
    // display.
    EXPECT_EQ(hud->calls,
              test.invincible ? std::vector<std::string>{"cheer 1"} : std::vector<std::string>{})
        << test.name;
}

// The event carries the name of the building's root, Tower, and not that of the piece that was
// hit.
INSTANTIATE_TEST_SUITE_P(Crashes, BuildingCrashTest,
                         ::testing::Values(CrashCase{"plain",
                                                     false,
                                                     States::OBSTACLE_HIT,
                                                     {"obstacle_hit chunk_name=Tower"}},
                                           CrashCase{"invincible", true, States::ROLLING, {}}));

TEST_F(PlayerFixture, AHoleIsReportedAndEndsTheAim) {
    GameObject& hole = Box("Hole", {0, 0.5f, 3}, {4, 2, 1});
    hole.GetComponent<BoxCollider>()->SetIsTrigger(true);
    hole.SetTag("Hole");
    OldPlayerController& player = Player();
    Frames(3);
    player.StartRace();
    // The pointer is not released in this test, so preparingJump() can turn false only because the
    // hole ended the aim. Aiming slows the clock, which is why the wait below allows many frames.
    Press();
    ASSERT_TRUE(FramesUntil([&] { return !tracker->events.empty(); }, 2000));
    // A hole uses the same event name as a building and is told apart by the object's name.
    EXPECT_EQ(tracker->events, std::vector<std::string>{"obstacle_hit chunk_name=Hole"});
    EXPECT_FALSE(player.preparingJump());
    EXPECT_EQ(player.state(), States::AFTER_FALL_IN_HOLE);
}

// Whether the building is parented to a tile, and the jump angle expected from that.
struct TileCase {
    const char* name;
    bool onTile;
    float angle;  // 0: no automatic jump
};

class InvincibleJumpTest : public PlayerFixture, public ::testing::WithParamInterface<TileCase> {};

// The building's fields do not set _jumpForced, so the request has to come from the player's
// invincibility together with the tile.
TEST_P(InvincibleJumpTest, AnInvinciblePlayerJumpsEveryBuildingOnATileAtItsMeanAngle) {
    auto powerups = std::make_shared<PowerupSettingsBase>();
    powerups->forcedPowerupType = PowerupType::ROLL;
    ServiceLocator::GetSystem<PowerupSettingsSystem>(engine)->settingsBase =
        AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
    auto* tile = engine.CreateGameObject("Tile").AddComponent<EnvironmentTile>();
    BuildingController& building =
        Building(6.0f, {{"_botJumpAngleMin", 30}, {"_botJumpAngleMax", 40}});
    // Parenting is the only difference between the cases. The tile exists and has the player as
    // its owner in both, so the second shows that a building outside it is left alone.
    if (GetParam().onTile) {
        building.transform().SetParent(&tile->transform());
    }
    OldPlayerController& player = Player();
    tile->SetOwners({&player});
    Frames(3);
    player.StartRace();
    script->KeyPress(script->framesFed(), Key::W);
    Frames(3);
    // Invincibility has to be running before the player reaches the building at z 6, otherwise the
    // missing request in the second case would prove nothing.
    ASSERT_GT(player.timeInvincible(), 0.0f);
    const bool requested = FramesUntil([&] { return player.autoJumpAngle() > 0.0f; }, 200);
    EXPECT_EQ(requested, GetParam().angle > 0.0f) << GetParam().name;
    EXPECT_EQ(player.autoJumpAngle(), GetParam().angle) << GetParam().name;
}

// With limits of 30 and 40 the building on the tile asks for (30 + 40) / 2 = 35. Off the tile the
// angle stays 0 for the whole wait of 200 frames.
INSTANTIATE_TEST_SUITE_P(Tiles, InvincibleJumpTest,
                         ::testing::Values(TileCase{"on a tile", true, 35.0f},
                                           TileCase{"off the tiles", false, 0.0f}));

}  // namespace
}  // namespace brickfall::testing
