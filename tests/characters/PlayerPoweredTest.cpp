// The player under the ROLL and JETPACK powerups: what input, the aim line and the jump do.
#include <gtest/gtest.h>

#include "tests/characters/PlayerFixture.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;
using Jetpack = CharacterController::PowerupJetpackStates;

// Hands the player the powerup states the powerup objects would set.
class PoweredPlayer : public OldPlayerController {
public:
    // Writes the inherited member directly, so these tests set up a powerup state with no pickup
    // and no powerup object.
    void GiveRoll(float seconds) { _rollingPowerupTimer = seconds; }
    void CarryJetpack() { _powerupJetpackStates = PowerupJetpackStates::CARRYING; }
    PowerupJetpackStates jetpack() const { return _powerupJetpackStates; }
};

class PlayerPoweredTest : public PlayerFixture {
protected:
    PlayerPoweredTest() {
        // The aim line's gradient runs from red to blue, so a red start in the jetpack test can
        // only come from this setting.
        powerups->powerupJetpackTrajectoryGradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
        // The system is handed the same object that the tests read through `powerups`, so expected
        // forces and times come from the settings in use. This happens in the constructor, before
        // a test makes its player.
        ServiceLocator::GetSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
    }
    PoweredPlayer& RollingPlayer() {
        PoweredPlayer& player = Player<PoweredPlayer>();
        Frames(3);
        player.StartRace();
        return player;
    }
    std::shared_ptr<PowerupSettingsBase> powerups = std::make_shared<PowerupSettingsBase>();
};

TEST_F(PlayerPoweredTest, RollIgnoresPressesButABuildingStillForcesItsJump) {
    // The mean of 40 and 50 is the 45 degrees expected at take-off. The roll ignores the player's
    // press, so the jump has to come from the building's forced one.
    Building(8.0f, {{"_botJumpAngleMin", 40}, {"_botJumpAngleMax", 50}, {"_jumpForced", true}});
    PoweredPlayer& player = RollingPlayer();
    player.GiveRoll(10.0f);
    Press();
    Frames(3);
    EXPECT_FALSE(player.preparingJump());
    // A normal time scale shows that the press did not start the aim's slow motion either.
    EXPECT_EQ(timeScale(), 1.0f);
    float takeOffAngle = 0.0f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The angle is read on each poll before the state is tested, so the value left at the
            // end belongs to the poll that first sees JUMPING, not to a later moment of the
            // flight.
            takeOffAngle = player.GetJumpAngle();
            return player.state() == States::JUMPING;
        },
        200));
    EXPECT_NEAR(takeOffAngle, 45.0f, 1.0f);
}

TEST_F(PlayerPoweredTest,
       ACarriedJetpackColoursTheLineJumpsFarAndKeepsThePlayerInvincibleTillLanding) {
    PoweredPlayer& player = RollingPlayer();
    player.CarryJetpack();
    Press();
    Frames(3);
    // The jetpack's force already counts while the player is still aiming, so the line shows the
    // flight that the release will give.
    EXPECT_NEAR(glm::length(player.LaunchVelocity()), powerups->powerupJetPackJumpForce, 1e-4f);
    const LineRenderer& line = *player.GetComponent<LineRenderer>();
    EXPECT_EQ(line.colorGradient().Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
    // The draw distance is used as a flight time here: split over the line's segments, it gives
    // the time between two neighbouring points. Point 1 must then lie at p0 + v * t + g * t * t /
    // 2.
    const float t = settings->trajectoryDrawDistance / TrajectoryLine::kSegments;
    const glm::vec3 expected =
        line.positions()[0] + player.LaunchVelocity() * t + 0.5f * world().gravity() * t * t;
    EXPECT_NEAR(glm::distance(line.positions()[1], expected), 0.0f, 1e-4f);

    Release();
    Frames(2);
    ASSERT_EQ(player.state(), States::JUMPING);
    EXPECT_EQ(player.jetpack(), Jetpack::JUMPING);
    // The bound is far longer than the flight, so the invincibility cannot run out in the air.
    // Landing replaces it with the short one checked below.
    EXPECT_GT(player.timeInvincible(), 9000.0f);
    const float takeOffZ = player.transform().position().z;
    ASSERT_TRUE(FramesUntil([&] { return player.state() == States::ROLLING; }, 3000));
    EXPECT_EQ(player.jetpack(), Jetpack::NONE);
    // The two bounds together show that the timer was set at landing: it is no more than the full
    // setting and has lost less than 0.1 of it by the time ROLLING is seen.
    EXPECT_LE(player.timeInvincible(), powerups->powerupJetpackInvincibilityAfterLanding);
    EXPECT_GT(player.timeInvincible(), powerups->powerupJetpackInvincibilityAfterLanding - 0.1f);
    EXPECT_GT(player.transform().position().z - takeOffZ, 20.0f);
}

}  // namespace
}  // namespace brickfall::testing
