/*
 * Spawns the shipped countdown, effect and character templates into a bare engine and steps it
 * frame by frame to see what a player would see. The base fixture opens the asset database, makes
 * instances and advances time; no scene is loaded, so a test holds only what it spawned. The
 * character fixture adds a body whose renderer is given race events, while the tests read the
 * outcome from its animator's state and its bones.
 */
#include <cmath>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "characters/CharacterRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/race/CountDownManager.h"

namespace brickfall::testing {
namespace {

// Fixed step of 0.02 s, which makes the number of frames in each wait the same on every run.
constexpr float kFrame = 1.0f / 50.0f;

// The shipped looks and feedback content, loaded as the game loads it.
class FeedbackContentTest : public ::testing::Test {
protected:
    FeedbackContentTest() {
        database = &GameAssets::Open(engine, GameAssets::DefaultFolder().value());
    }
    GameObject& Spawn(std::string_view path) {
        GameObject* original = database->LoadTemplate(path);
        EXPECT_NE(original, nullptr) << ::testing::PrintToString(log.Texts(LogLevel::Error));
        return Instantiator::Instantiate(*original);
    }
    // Runs whole frames until the time is reached, rounding up: 0.1 s is 5 frames, 0.13 s is 7,
    // which is 0.14 s. The small tolerance keeps the rounding error of the summed steps from
    // adding a frame.
    void Seconds(float seconds) {
        for (float run = 0.0f; run < seconds - 1e-4f; run += kFrame) {
            engine.RunFrame(kFrame);
        }
    }

    // Declared ahead of the engine, so it is built first and destroyed last and is there for the
    // engine's whole life.
    CapturingLogSink log;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(FeedbackContentTest, CountdownShowsThreeTwoOneThenLetsTheRaceStart) {
    GameObject& countdown = Spawn("templates/race/countdown");
    int finishes = 0;
    countdown.GetComponent<CountDownManager>()->AddOnCountDownFinish(
        [&](CountDownManager&, int) { ++finishes; });
    // The digits are told apart by scale: one counts as shown while it is wider than half its full
    // size.
    auto shown = [&](const char* digit) {
        return countdown.transform().Find(digit)->localScale().x > 0.5f;
    };
    const struct {
        float until;
        bool three, two, one;
    } steps[] = {
        {0.5f, true, false, false}, {1.5f, false, true, false}, {2.5f, false, false, true}};
    float now = 0.0f;
    for (const auto& step : steps) {
        // The steps hold absolute times, so only the difference is run. The checks fall at 0.5,
        // 1.5 and 2.5 s, the middle of each digit's second.
        Seconds(step.until - now);
        now = step.until;
        EXPECT_EQ(shown("Three"), step.three) << "at " << now;
        EXPECT_EQ(shown("Two"), step.two) << "at " << now;
        EXPECT_EQ(shown("One"), step.one) << "at " << now;
    }
    EXPECT_EQ(finishes, 0);
    // Moves from 2.5 to 3.1 s, just past the end of the third second, where the callback must have
    // come exactly once.
    Seconds(0.6f);
    EXPECT_EQ(finishes, 1);
    // By 4.1 s the countdown must have switched itself off.
    Seconds(1.0f);
    EXPECT_FALSE(countdown.activeSelf());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(FeedbackContentTest, EffectsPlayWhenShownOrWhenTheRacerStartsThem) {
    const struct {
        const char* path;
        bool playsWhenShown;
    } effects[] = {
        {"templates/effects/roll_dust", false},       {"templates/effects/jump_dust", false},
        {"templates/effects/fire_1", true},           {"templates/effects/fire_2", true},
        {"templates/effects/fire_3", true},           {"templates/effects/roll_powerup", true},
        {"templates/effects/roll_powerup_stop", true}};
    for (const auto& effect : effects) {
        GameObject& shown = Spawn(effect.path);
        Seconds(0.1f);
        auto* particles = shown.GetComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr) << effect.path;
        // Checks both ways: the two dust effects must have no particles before they are started,
        // the others must already have some.
        EXPECT_EQ(particles->particleCount() > 0, effect.playsWhenShown) << effect.path;
        // Also called on effects that are already playing, which must still have particles
        // afterwards.
        particles->Play();
        Seconds(0.1f);
        EXPECT_GT(particles->particleCount(), 0) << effect.path;
    }
}

// The shipped character animator on the shipped body rig, driven through the renderer.
class CharacterAnimatorContentTest : public FeedbackContentTest {
protected:
    // The base fixture has opened the database by now, so Spawn works here. Members are
    // initialised in the order they are declared, so body has to stay ahead of the two looked up
    // on it.
    CharacterAnimatorContentTest()
        : body(&Spawn("templates/characters/body")),
          animator(body->GetComponent<Animator>()),
          renderer(body->GetComponent<CharacterRenderer>()) {
        // Seeded after the spawn, so later draws from the engine's generator do not depend on how
        // many the spawn took.
        engine.random().Seed(9);
    }
    // The lookups are checked here because the fatal assertions cannot be used in a constructor; a
    // failure here also keeps the test body from running.
    void SetUp() override {
        ASSERT_NE(animator, nullptr) << "the body carries the character animator";
        ASSERT_NE(animator->controller(), nullptr);
        ASSERT_NE(renderer, nullptr);
    }
    // During a blend the current state is still the one being left, so the state being entered is
    // returned. That way the tests need not know how long a blend lasts.
    std::string StateAfter(float seconds) {
        Seconds(seconds);
        return animator->isInTransition() ? animator->nextStateName()
                                          : animator->currentStateName();
    }
    glm::quat Bone(const char* path) { return body->transform().Find(path)->localRotation(); }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
    CharacterRenderer* renderer = nullptr;
};

TEST_F(CharacterAnimatorContentTest, RunStylesFollowTheRaceStartAndThePowerups) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    renderer->OnRaceStart();
    // The style this runner has for itself, such as Run_3 for index 3. It is noted before the
    // powerups, so that the last check can tell whether it came back.
    const std::string own =
        "Run_" + std::to_string(static_cast<int>(renderer->runAnimationIndex()));
    EXPECT_EQ(StateAfter(0.3f), own);
    const glm::quat stride = Bone("Hips/UpperLeg_L");
    Seconds(0.13f);
    EXPECT_NE(Bone("Hips/UpperLeg_L"), stride) << "the legs move while running";
    // The ragdoll's limbs show the run: nothing above them is animated, which would pin
    // them to their transforms.
    const glm::quat limb = body->transform().Find("Ragdoll/UpperLeg_L")->rotation();
    // The dot product with the identity is the cosine of half the turn, so below 0.9999 means the
    // limb has turned by more than about 1.6 degrees. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
    EXPECT_LT(std::abs(glm::dot(limb, glm::quat(1, 0, 0, 0))), 0.9999f);
    renderer->Roll(true, false);
    EXPECT_EQ(StateAfter(0.3f), "Run_0");
    renderer->Roll(false, true);
    EXPECT_EQ(StateAfter(0.3f), "Run_6");
    renderer->OnFire(false);
    EXPECT_EQ(StateAfter(0.3f), own);
}

TEST_F(CharacterAnimatorContentTest, EveryJumpStyleHasItsOwnState) {
    renderer->OnRaceStart();
    Seconds(0.3f);
    std::set<std::string> jumps;
    // Thirty jumps under a fixed seed, so that all five styles turn up; the set keeps each name
    // once.
    for (int jump = 0; jump < 30; ++jump) {
        renderer->Jump(20.0f);
        // Read after the jump, since it is the jump that sets the index.
        const std::string expected =
            "Jump_" + std::to_string(static_cast<int>(renderer->lastJumpIndex()));
        EXPECT_EQ(StateAfter(0.2f), expected);
        jumps.insert(expected);
        renderer->Roll(false, false);
        Seconds(0.3f);
    }
    EXPECT_EQ(jumps.size(), 5u);
}

TEST_F(CharacterAnimatorContentTest, HitsAndFreezesOverrideTheRun) {
    renderer->OnRaceStart();
    // The steps build on each other on one character: the freeze comes during a fall, so
    // unfreezing has to lead back to the fall and not to the run. After the recovery only the
    // start of the name is compared, because the run's number varies with the style.
    const struct {
        void (*change)(CharacterRenderer&);
        const char* state;
    } steps[] = {{[](CharacterRenderer& r) { r.Knockdown(); }, "Knockdown"},
                 {[](CharacterRenderer& r) { r.Recover(); }, "Run_"},
                 {[](CharacterRenderer& r) { r.Fall(); }, "Fall"},
                 {[](CharacterRenderer& r) { r.Freeze(); }, "Freeze"},
                 {[](CharacterRenderer& r) { r.Unfreeze(); }, "Fall"}};
    for (const auto& step : steps) {
        step.change(*renderer);
        EXPECT_THAT(StateAfter(0.3f), ::testing::StartsWith(step.state));
    }
}

TEST_F(CharacterAnimatorContentTest, PodiumDanceDependsOnThePlace) {
    const struct {
        int position;
        const char* dance;
    } places[] = {{1, "Dance_1"}, {2, "Dance_2"}, {3, "Dance_3"}, {99, "Dance_Lose"}};
    // Each place starts from a new run and ends in Idle, so no dance carries over into the next.
    // 99 shows that a place beyond the podium gets the losing dance.
    for (const auto& place : places) {
        renderer->OnRaceStart();
        Seconds(0.3f);
        renderer->OnPodiumReached(place.position);
        EXPECT_EQ(StateAfter(0.4f), place.dance) << "place " << place.position;
        renderer->StopDance();
        EXPECT_EQ(StateAfter(0.4f), "Idle");
    }
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty())
        << ::testing::PrintToString(log.Texts(LogLevel::Warning));
}

}  // namespace
}  // namespace brickfall::testing
