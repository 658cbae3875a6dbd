#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "characters/OnFireMeter.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/GameFixture.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// The booted game played through the pointer: a leap at a good angle over the first wall
// and a flat one into the next.
class ScriptedRaceTest : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot());
        // Off the menu first: its tap-to-play button covers the screen while it shows.
        Tap();
        ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
        manager().StartGameRound();
    }
    // The walls on the player's line, nearest first.
    std::vector<BuildingController*> WallsAhead() const {
        std::vector<BuildingController*> walls;
        for (BuildingController* wall : engine->FindObjectsOfType<BuildingController>()) {
            if (std::abs(wall->transform().position().x) < 0.1f) {
                walls.push_back(wall);
            }
        }
        std::sort(walls.begin(), walls.end(), [](auto* a, auto* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        return walls;
    }
    float playerZ() const { return player()->transform().position().z; }
    // Presses inside the wall's jump trigger (from 3 to 1 in front of it) and releases once
    // the aim has swept down to `angle`.
    void LeapAt(const BuildingController& wall, float angle) {
        const float wallZ = wall.transform().position().z;
        ASSERT_TRUE(FramesUntil([&] { return playerZ() > wallZ - 2.6f; }));
        Press();
        ASSERT_TRUE(FramesUntil(
            [&] { return player()->preparingJump() && player()->jumpAngle() <= angle; }));
        Release();
        ASSERT_TRUE(FramesUntil([&] { return player()->state() != States::ROLLING; }));
    }
    static glm::vec3 TopBrick(const BuildingController& wall) {
        return wall.transform().Find("Piece_1")->position();
    }
};

TEST_F(ScriptedRaceTest, AGoodLeapClearsAWallAndABadOneKnocksThePlayerDownAndTheWallOver) {
    const std::vector<BuildingController*> walls = WallsAhead();
    ASSERT_GE(walls.size(), 2u);
    BuildingController& first = *walls[0];
    BuildingController& second = *walls[1];

    LeapAt(first, 35.0f);
    EXPECT_EQ(player()->state(), States::JUMPING);
    const float firstZ = first.transform().position().z;
    ASSERT_TRUE(FramesUntil(
        [&] { return player()->state() == States::ROLLING && playerZ() > firstZ + 1.0f; }));
    EXPECT_FALSE(first.isTouched());
    EXPECT_EQ(player()->onFireMeter()->onFireIndex(), 1);

    const glm::vec3 standing = TopBrick(second);
    // A fresh aim starts at the flattest angle: released at once, the leap goes in low.
    LeapAt(second, 90.0f);
    ASSERT_TRUE(FramesUntil([&] { return player()->state() == States::OBSTACLE_HIT; }, 300));
    EXPECT_TRUE(second.isTouched());
    EXPECT_FALSE(second.isLock());
    EXPECT_TRUE(FramesUntil([&] { return glm::distance(TopBrick(second), standing) > 0.3f; }, 120))
        << "the wall's top brick never moved";
    EXPECT_EQ(player()->onFireMeter()->onFireIndex(), 0);
}

}  // namespace
}  // namespace brickfall::testing
