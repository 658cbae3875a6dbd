// The shipped powerup looks: each animation ends what the code leaves to it (the ice thaws
// its racer, the hit bar ends, the boulder goes, the jetpack hides) and the star comes back;
// a bot frozen in mid-leap rolls on after the thaw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "characters/OldPlayerController.h"
#include "characters/powerups/PowerupBoulderController.h"
#include "characters/powerups/PowerupFreezeController.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "characters/powerups/PowerupStarController.h"
#include "characters/powerups/RacerPowerups.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeDescription.h"
#include "engine/physics/BoxCollider.h"
#include "tests/characters/ShippedAssetsFixture.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

using States = CharacterController::States;

// Each test runs once per template name given by GetParam(). Racing() turns that name into a
// rolling racer, and the tests then step time forward and check state at chosen moments.
// JetpackFlightTest and FrozenLeapTest reuse this setup by deriving from it.
class PowerupLooksTest : public ShippedAssetsFixture,
                         public ::testing::WithParamInterface<const char*> {
protected:
    PowerupLooksTest() {
        powerups->powerupFreezeDuration = 0.5f;
        powerups->powerupHitBarDuration = 0.5f;
        // FrozenLeapTest changes the freeze duration after this constructor has run, so it relies
        // on the settings system using this same shared object.
        ServiceLocator::GetSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
        GroundSlab(0, -10, 200);
    }

    // The racer gets half a second on the slab between Init and StartRace, so it does not start
    // its roll at the moment it is placed. The template must carry its CharacterController on the
    // root object.
    CharacterController& Racing() {
        GameObject& object = Clone(std::string("templates/characters/") + GetParam());
        auto* racer = object.GetComponent<CharacterController>();
        racer->Init({0, 0.6f, 0}, nullptr);
        Seconds(0.5f);
        racer->StartRace();
        return *racer;
    }
    // The limit bounds the wait, so a condition that is never met fails the caller's check instead
    // of stepping forever.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        return HeadlessDriver(engine, kStep).RunUntil(done, limit);
    }
    static float ScaleOf(const GameObject& object, const std::string& part) {
        return object.transform().Find(part)->localScale().x;
    }

    // Built before the constructor body runs, which is why the durations can be set there.
    std::shared_ptr<PowerupSettingsBase> powerups = std::make_shared<PowerupSettingsBase>();
};

TEST_P(PowerupLooksTest, TheIceMeltsAfterTheFreezeAndItsLastFrameThawsTheRacer) {
    CharacterController& racer = Racing();
    ASSERT_NE(racer.powerups(), nullptr);
    ASSERT_NE(racer.powerups()->ice(), nullptr);
    racer.Freeze();
    EXPECT_EQ(racer.state(), States::FREEZED);
    EXPECT_TRUE(racer.powerups()->ice()->gameObject().activeSelf());
    // The freeze lasts 0.5 s, so at 0.6 s its time is over but the melt is not, and the racer is
    // still held. At 1.1 s both must be done, which leaves the melt between 0.1 and 0.6 s.
    Seconds(0.6f);
    EXPECT_EQ(racer.state(), States::FREEZED) << "still melting";
    Seconds(0.5f);
    EXPECT_EQ(racer.state(), States::ROLLING);
    EXPECT_FALSE(racer.powerups()->ice()->gameObject().activeSelf());
}

TEST_P(PowerupLooksTest, TheHitBarFoldsAwayAndBackAndItsEndAnimationEndsIt) {
    CharacterController& racer = Racing();
    racer.OnPowerupPicked(PowerupType::HIT_BAR);
    auto* bar = engine.FindObjectOfType<PowerupHitBarController>();
    ASSERT_NE(bar, nullptr);
    Seconds(0.1f);
    // Hiding is not ending: about 0.4 s after the pickup, inside the 0.5 s duration, the bar is
    // folded to almost nothing while the racer is still in hit bar mode.
    bar->AnimateHide();
    Seconds(0.3f);
    EXPECT_LT(ScaleOf(bar->gameObject(), "Bar"), 0.05f);
    EXPECT_TRUE(racer.IsOnHitBarPowerupMode());
    Seconds(0.5f);
    // Searches by type again at each check instead of using bar, which may no longer point to a
    // live object once the bar has ended.
    ASSERT_TRUE(FramesUntil(
        [&] { return engine.FindObjectOfType<PowerupHitBarController>() == nullptr; }, 60));
    EXPECT_FALSE(racer.IsOnHitBarPowerupMode());
}

TEST_P(PowerupLooksTest, TheJetpackShrinksAwayAfterItsLanding) {
    CharacterController& racer = Racing();
    racer.OnPowerupPicked(PowerupType::JETPACK);
    PowerupJetpackController* jetpack = racer.powerups()->jetpack();
    ASSERT_NE(jetpack, nullptr);
    Seconds(0.2f);
    EXPECT_TRUE(jetpack->gameObject().activeSelf());
    // Called directly, so no flight is needed. The jetpack must still be active 0.2 s later and
    // inactive at 0.4 s. It is deactivated rather than destroyed, so the pointer stays usable.
    jetpack->AnimateHide();
    Seconds(0.2f);
    EXPECT_TRUE(jetpack->gameObject().activeSelf()) << "shrinking";
    Seconds(0.2f);
    EXPECT_FALSE(jetpack->gameObject().activeSelf());
}

TEST_P(PowerupLooksTest, TheBoulderCrumblesAwayInAHole) {
    CharacterController& racer = Racing();
    GameObject& hole = Box("Hole", {0, 1, 6}, {4, 4, 1});
    // As a trigger, the box reports the boulder's arrival instead of blocking it like a wall.
    hole.GetComponent<Collider>()->SetIsTrigger(true);
    hole.SetTag("Hole");
    racer.OnPowerupPicked(PowerupType::BOULDER);
    // Without this check, a boulder that never appeared would satisfy the wait below at once.
    ASSERT_NE(engine.FindObjectOfType<PowerupBoulderController>(), nullptr);
    EXPECT_TRUE(FramesUntil(
        [&] { return engine.FindObjectOfType<PowerupBoulderController>() == nullptr; }, 100));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PowerupLooksTest,
                         ::testing::Values("player", "bot_cap", "bot_crest", "bot_backpack"));

// The visible body is the ragdoll's limbs, which follow the animated bones a physics step
// behind; a jetpack launch is the fastest the racer ever goes, so a jetpack kept on the
// racer's root would drift off the body's back a few frames into the flight.
class JetpackFlightTest : public PowerupLooksTest {};

TEST_P(JetpackFlightTest, TheJetpackStaysOnTheVisibleBodysBackThroughTheWholeFlight) {
    // The cast throws for any racer that is not an OldPlayerController, so this suite is
    // instantiated with the player alone.
    auto& player = dynamic_cast<OldPlayerController&>(Racing());
    player.OnPowerupPicked(PowerupType::JETPACK);
    const Transform& jetpack = player.powerups()->jetpack()->transform();
    const Transform* hips = player.transform().Find("Visual/Ragdoll/Hips");
    ASSERT_NE(hips, nullptr);
    Seconds(0.3f);
    // The baseline is measured rather than fixed, so the check does not depend on where the
    // jetpack is mounted. A distance also ignores the body's pitch during the flight.
    const float onTheBack = glm::distance(jetpack.position(), hips->position());
    player.transform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)));
    ASSERT_TRUE(player.Jump());
    float farthestOff = 0.0f;
    int flightFrames = 0;
    const bool landed = FramesUntil(
        [&] {
            // The condition doubles as the probe, keeping the worst deviation in either direction.
            // With a baseline of 0.30, a distance of 0.34 gives 0.04 and passes, while 0.24 gives
            // 0.06 and fails.
            farthestOff =
                std::max(farthestOff,
                         std::abs(glm::distance(jetpack.position(), hips->position()) - onTheBack));
            ++flightFrames;
            return !player.IsJumpingWithJetpack();
        },
        900);
    EXPECT_TRUE(landed);
    // Guards against an empty pass: a launch that ended at once would leave hardly any deviation
    // to measure.
    EXPECT_GT(flightFrames, 60) << "a real flight";
    EXPECT_LT(farthestOff, 0.05f) << "the jetpack left the hips' side, off by " << farthestOff;
}

INSTANTIATE_TEST_SUITE_P(Shipped, JetpackFlightTest, ::testing::Values("player"));

// Takes whole template paths, unlike the racer suites, whose names get a folder prefix in
// Racing().
class StarLooksTest : public ShippedAssetsFixture,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(StarLooksTest, ACollectedStarShrinksAwayAndPopsBack) {
    GameObject& star = Clone(GetParam());
    star.transform().SetPosition({0, 1, 0});
    auto* controller = star.GetComponent<PowerupStarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(star.CompareTag("Cheering"));
    Seconds(0.2f);
    // Called directly, so no racer has to touch the star. The look must be nearly gone 0.5 s later
    // and back within 0.05 of full size at 2.5 s, with the collider enabled again.
    controller->OnCollected();
    Seconds(0.5f);
    EXPECT_LT(star.transform().Find("Look")->localScale().x, 0.05f);
    Seconds(2.0f);
    EXPECT_NEAR(star.transform().Find("Look")->localScale().x, 1.0f, 0.05f);
    EXPECT_TRUE(star.GetComponent<Collider>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Shipped, StarLooksTest,
                         ::testing::Values("templates/pickups/star",
                                           "templates/pickups/star_desert"));

// The ice stands a racer upright. A bot frozen in mid-leap keeps the leap it had begun; thawed,
// it must not retry that leap, now without its tilt, at every step instead of rolling on.
class FrozenLeapTest : public PowerupLooksTest {
protected:
    // Long enough for the leap to come down on the ice.
    FrozenLeapTest() { powerups->powerupFreezeDuration = 2.0f; }

    // A building with a jump trigger in front of it, at z, for bots leaping at 40 degrees.
    void Building(float z) {
        GameObject& root = engine.CreateGameObject("Tower");
        root.transform().SetPosition({0, 0, z});
        auto* building = root.AddComponent<BuildingController>();
        // The data holds two plain numbers and names no asset or object, so no database is passed
        // and no references are resolved. Equal minimum and maximum leave 40 degrees as the only
        // angle.
        ReadContext context(nullptr, "fixture");
        context.SetOwner(&root);
        TypeDescription::Of<BuildingController>().Read(
            {{"_botJumpAngleMin", 40}, {"_botJumpAngleMax", 40}}, building, context);
        auto* trigger = root.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({4, 4, 1});
        // With a height of 4, a centre at 2 makes the trigger reach from the ground up to 4. For a
        // building at z 6 it spans 5.5 to 6.5 along the track.
        trigger->SetCenter({0, 2, 0});
    }
};

TEST_P(FrozenLeapTest, ABotFrozenInMidLeapRollsOnOnceThawed) {
    Building(6.0f);
    CharacterController& bot = Racing();
    ASSERT_TRUE(FramesUntil([&] { return bot.state() == States::JUMPING; }, 600));
    // Lets the bot leave the ground first, so the freeze catches it during the leap.
    Seconds(0.1f);
    bot.Freeze();
    ASSERT_EQ(bot.state(), States::FREEZED);
    ASSERT_TRUE(FramesUntil([&] { return bot.state() == States::ROLLING; }, 400));
    Seconds(0.5f);
    // Reaching ROLLING is not enough, since a bot retrying its leap would make no headway. From a
    // thawed position of 9, it must be past 11 one second later.
    const float thawedAt = bot.transform().position().z;
    Seconds(1.0f);
    EXPECT_GT(bot.transform().position().z, thawedAt + 2.0f)
        << "the thawed bot stood still in state " << static_cast<int>(bot.state());
}

// A bot is needed here because the test never calls Jump() and waits for the racer to leap at the
// trigger by itself.
INSTANTIATE_TEST_SUITE_P(Shipped, FrozenLeapTest, ::testing::Values("bot_cap"));

}  // namespace
}  // namespace brickfall::testing
