// Pressing aims in slow motion with the predicted flight drawn; releasing jumps along it.
#include <gtest/gtest.h>

#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

class PlayerAimingTest : public PlayerFixture {
protected:
    // Leaves the player in a started race with a few frames run, so each test can begin with
    // Press(). The player is made here and not in a constructor because Player() calls the virtual
    // Equip().
    void SetUp() override {
        player = &Player();
        Frames(3);
        player->StartRace();
        Frames(5);
    }
    // The distance from `point` to the nearest segment of the line.
    static float DistanceToLine(const std::vector<glm::vec3>& line, const glm::vec3& point) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t index = 1; index < line.size(); ++index) {
            const glm::vec3 along = line[index] - line[index - 1];
            // Projects the point onto the segment and clamps the result, so a point beyond an end
            // is measured to that end. For a segment from z 0 to z 2 and a point at y 1, z 3, the
            // raw value 6 / 4 = 1.5 becomes 1 and the distance is about 1.41. Neighbouring points
            // must differ, or the division is by zero.
            const float t = glm::clamp(
                glm::dot(point - line[index - 1], along) / glm::dot(along, along), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(point, line[index - 1] + t * along));
        }
        return nearest;
    }
    // Returns a reference to the renderer's own points, so a test that needs the line after aiming
    // ends has to copy it.
    const std::vector<glm::vec3>& DrawnLine() const {
        return player->GetComponent<LineRenderer>()->positions();
    }

    OldPlayerController* player = nullptr;
};

TEST_F(PlayerAimingTest, PressSlowsTimeAndReleaseBringsItBackThroughTheTimeManager) {
    Press();
    Frames(1);
    EXPECT_EQ(timeScale(), 1.0f) << "the press waits for the next physics step";
    Frames(1);
    EXPECT_FLOAT_EQ(timeScale(), settings->slowdownFactor);
    // The physics step shrinks with the time scale, so slow motion keeps the same number of
    // physics steps per real second.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), settings->slowdownFactor * 0.02f);
    EXPECT_TRUE(player->preparingJump());
    Release();
    Frames(2);
    EXPECT_EQ(player->state(), CharacterController::States::JUMPING);
    // The release starts a fade and does not restore the speed at once, which is why the scale is
    // still below 1 here.
    EXPECT_TRUE(timeManager->isFadingOut());
    EXPECT_LT(timeScale(), 1.0f);
    // Back to full speed over slowdownFadeOutLength of real time.
    Seconds(settings->slowdownFadeOutLength);
    // Compared exactly: the fade has to finish on 1 and on the normal step, since a small
    // remainder would stay in the clock after the jump.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(engine.time().fixedDeltaTime(), 0.02f);
}

TEST_F(PlayerAimingTest, HoldingSweepsTheBodyBetweenBothEndsWhileTheModelStaysUpright) {
    Press();
    Frames(2);
    float lowest = player->jumpAngle();
    // The lowest angle is updated before the condition is tested, so the wait ends on a frame at
    // the 75 degree end with the 5 degree end already seen. Both limits come from kRange in the
    // fixture.
    ASSERT_TRUE(FramesUntil([&] {
        lowest = std::min(lowest, player->jumpAngle());
        return player->jumpAngle() >= 75.0f && lowest <= 5.0f;
    }));
    EXPECT_FLOAT_EQ(lowest, 5.0f);
    Frames(3);
    EXPECT_LT(player->jumpAngle(), 75.0f) << "turned back at the flat end";
    EXPECT_NEAR(player->GetJumpAngle(), player->jumpAngle(), 1e-3f);
    // The body is tilted by the jump angle at this moment, so a rotation of zero shows that the
    // model does not follow it.
    const glm::quat visual = player->transform().Find("Visual")->rotation();
    EXPECT_NEAR(glm::angle(visual), 0.0f, 1e-3f);
    EXPECT_EQ(player->state(), CharacterController::States::ROLLING) << "it keeps rolling";
}

TEST_F(PlayerAimingTest, TheAimLineIsTheBallisticPathOfTheJumpAndTheJumpFollowsIt) {
    Press();
    Frames(40);
    Release();
    Frames(1);
    TrajectoryLine* trajectory = player->GetComponent<TrajectoryLine>();
    ASSERT_TRUE(trajectory->isVisible());
    // Copied, because the flight is compared with the line as it stood at release, after the
    // player has stopped aiming.
    const std::vector<glm::vec3> line = DrawnLine();
    const float angle = glm::radians(player->jumpAngle());
    const glm::vec3 start = line.front();
    // The angle is measured from straight up, so cosine gives the height and sine the forward
    // part. At 75 degrees that is about 0.26 up and 0.97 forward, times the jump force.
    const glm::vec3 velocity = glm::vec3(0, std::cos(angle), std::sin(angle)) * settings->jumpForce;
    const glm::vec3 gravity = world().gravity();
    ASSERT_EQ(line.size(), static_cast<std::size_t>(TrajectoryLine::kSegments + 1));
    EXPECT_NEAR(glm::distance(start, player->transform().position()), 0.0f, 0.01f);
    for (std::size_t index = 0; index < line.size(); ++index) {
        // The draw distance serves as a time in seconds here: point 0 lies at the start and the
        // last point at t equal to that setting.
        const float t = settings->trajectoryDrawDistance * index / TrajectoryLine::kSegments;
        EXPECT_NEAR(glm::distance(line[index], start + velocity * t + 0.5f * gravity * t * t), 0.0f,
                    1e-4f)
            << "point " << index;
    }
    const double takeOff = engine.time().fixedTime();
    int airborneFrames = 0;
    // Follows half a second of physics time. The frame limit ends the loop if the clock stops
    // advancing, since the time scale is still recovering from slow motion.
    while (engine.time().fixedTime() - takeOff < 0.5 && airborneFrames < 1000) {
        Frames(1);
        ++airborneFrames;
        ASSERT_EQ(player->state(), CharacterController::States::JUMPING);
        // The physics integrates in steps: g x step x t / 2 off the exact arc, some cm.
        EXPECT_LT(DistanceToLine(line, player->transform().position()), 0.06f);
    }
    EXPECT_GT(player->transform().position().z, start.z + 1.0f);
}

TEST_F(PlayerAimingTest, TheLineVanishesOnceAimingStopsAndItsTextureScrolls) {
    player->scrollSpeed = {0.5f, 0.0f};
    Press();
    Frames(4);
    TrajectoryLine* trajectory = player->GetComponent<TrajectoryLine>();
    EXPECT_TRUE(trajectory->isVisible());
    // A copy of the offset, taken while aiming. It has to equal the player's own scroll value
    // exactly, which shows that the material receives that value and not one computed separately.
    const glm::vec2 offset = player->GetComponent<LineRenderer>()->material().mainTextureOffset();
    EXPECT_GT(offset.x, 0.0f);
    EXPECT_EQ(offset, player->currentScroll());
    Release();
    Frames(3);
    EXPECT_FALSE(trajectory->isVisible());
}

// Uses PlayerFixture directly, because the SetUp above would already have made a player with an
// aim line. The error count is checked again after ten frames of aiming, where a message per frame
// would show.
TEST_F(PlayerFixture, WithoutAnAimLineThePlayerSaysSoOnceAndStillJumps) {
    OldPlayerController& player = Player({0, 0.4f, 0}, false);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "OldPlayerController: no TrajectoryLine on 'Player'; the aim line is not drawn"});
    Frames(3);
    player.StartRace();
    Press();
    Frames(10);
    Release();
    Frames(2);
    EXPECT_EQ(player.state(), CharacterController::States::JUMPING);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace brickfall::testing
