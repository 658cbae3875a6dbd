/*
 * Tests the Animator at run time: states, transitions and fades, parameters, speed, curves and
 * clip events. Most tests make the door from the fixture, set a parameter and run a few
 * quarter-second frames, then compare the state or the lid's position with values worked out from
 * the controller's JSON. The frame that switches to a state leaves it at time 0, so its clip moves
 * from the next frame on. The last test needs no engine and checks only the order in which
 * transitions are tried.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using AnimatorTest = AnimatorFixture;

TEST_F(AnimatorTest, StartsInTheDefaultStateWithTheParametersDefaults) {
    Animator& door = MakeDoor();
    EXPECT_EQ(door.currentStateName(), "Idle");
    EXPECT_FALSE(door.GetBool("open"));
    EXPECT_EQ(door.GetInteger("place"), -1);
    EXPECT_FLOAT_EQ(door.GetFloat("lean"), 0.5f);
}

TEST_F(AnimatorTest, ABoolConditionSwitchesInstantlyAndTheCurveMovesTheChild) {
    Animator& door = MakeDoor();
    door.SetBool("open", true);
    // This frame only makes the switch. The two frames after it bring the clip to 0.5 s, where the
    // curve from 0 to 2 has raised the lid by 1.
    Run(1);
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_FALSE(door.isInTransition());
    Run(2);
    EXPECT_NEAR(Lid(door).localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Animator& door = MakeDoor();
    door.SetTrigger("kick");
    // A trigger stays set until a transition uses it up, which happens in the next frame.
    EXPECT_TRUE(door.GetTrigger("kick"));
    Run(1);
    EXPECT_TRUE(door.IsInState("Kicked"));
    EXPECT_FALSE(door.GetTrigger("kick"));
    // Kicked leaves after half a second; the spent trigger does not bring it back.
    Run(3);
    EXPECT_TRUE(door.IsInState("Idle"));
    // Two more seconds in Idle would give a trigger that was still set ample time to fire again.
    Run(8);
    EXPECT_TRUE(door.IsInState("Idle"));
}

TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
    Animator& door = MakeDoor();
    door.SetTrigger("kick");
    door.ResetTrigger("kick");
    Run(2);
    EXPECT_TRUE(door.IsInState("Idle"));
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForTheClipThenCrossFades) {
    Animator& door = MakeDoor();
    door.SetBool("open", true);
    Run(1);
    // Cleared so that Idle, once reached, does not lead straight back to Opening.
    door.SetBool("open", false);
    // Three frames bring the clip to 0.75 s, short of the exit time. The fourth reaches 1 and
    // starts the fade.
    Run(3);
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_FALSE(door.isInTransition());
    Run(1);
    ASSERT_TRUE(door.isInTransition());
    EXPECT_EQ(door.nextStateName(), "Idle");
    // A quarter into the half-second fade: halfway from the raised lid back to rest.
    Run(1);
    EXPECT_NEAR(Lid(door).localPosition().y, 1.0f, 1e-3f);
    Run(1);
    EXPECT_TRUE(door.IsInState("Idle"));
    EXPECT_FALSE(door.isInTransition());
    EXPECT_NEAR(Lid(door).localPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, AnyStateTransitionsTestNumbers) {
    Animator& door = MakeDoor();
    // The condition is "greater than 0", so 0 itself does not fire and 2 does.
    door.SetInteger("place", 0);
    Run(1);
    EXPECT_TRUE(door.IsInState("Idle"));
    door.SetInteger("place", 2);
    Run(1);
    EXPECT_TRUE(door.IsInState("Podium"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesThePoseAndLetsOthersMoveIt) {
    Animator& door = MakeDoor();
    door.SetBool("open", true);
    // One frame to switch and two to play, which stops the clip at 0.5, exactly on the "Opened"
    // event.
    Run(3);
    door.SetSpeed(0.0f);
    const double frozenAt = door.currentNormalizedTime();
    Run(8);
    EXPECT_DOUBLE_EQ(door.currentNormalizedTime(), frozenAt);
    EXPECT_NEAR(Lid(door).localPosition().y, 1.0f, 1e-4f);
    // Halfway, "Opened" is due with the next step of time, which does not come.
    EXPECT_EQ(probe->Count("Opened"), 0);
    // Frozen, the animator writes nothing, so physics (here: a script) may move the lid.
    Lid(door).SetLocalPosition({0, 5, 0});
    // A frozen animator takes no transitions either, but the trigger is kept rather than lost.
    door.SetTrigger("kick");
    Run(2);
    EXPECT_EQ(Lid(door).localPosition().y, 5.0f);
    EXPECT_TRUE(door.IsInState("Opening"));
    door.SetSpeed(1.0f);
    // One frame of time settles both things that were waiting: the event fires and the kept
    // trigger leads to Kicked.
    Run(1);
    EXPECT_EQ(probe->Count("Opened"), 1);
    EXPECT_TRUE(door.IsInState("Kicked"));
}

TEST_F(AnimatorTest, UnscaledTimeKeepsPlayingWhileTimeIsStopped) {
    Animator& scaled = MakeDoor();
    Animator& unscaled = MakeDoor();
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // With a time scale of 0 the first door stands still, while the second counts real frame time:
    // two frames of 0.25 s are half of its 1 s clip.
    engine.time().SetTimeScale(0.0f);
    Run(2);
    EXPECT_DOUBLE_EQ(scaled.currentNormalizedTime(), 0.0);
    EXPECT_NEAR(unscaled.currentNormalizedTime(), 0.5, 1e-6);
}

TEST_F(AnimatorTest, AStateMayTakeItsPaceFromAFloatParameter) {
    Put("anim/paced", R"({"type": "AnimatorController",
      "parameters": [{"name": "pace", "type": "Float", "defaultFloat": 1}],
      "clips": [{"name": "Open",
                 "curves": [{"path": "Lid", "property": "Position", "y": [[0, 0], [1, 2]]}]}],
      "states": [{"name": "Opening", "clip": "Open", "speed": 0.5, "speedParameter": "pace"}]})");
    Animator& door = MakeDoor("anim/paced");
    // The state's own speed and the parameter multiply: 0.5 * 4 = 2, so a 0.25 s frame plays half
    // of the clip and lifts the lid by 1. The state is the default one, so no frame is spent on a
    // switch.
    door.SetFloat("pace", 4.0f);
    Run(1);
    EXPECT_NEAR(door.currentNormalizedTime(), 0.5, 1e-6);
    EXPECT_NEAR(Lid(door).localPosition().y, 1.0f, 1e-4f);
    door.SetFloat("pace", -3.0f);
    Run(1);
    EXPECT_NEAR(door.currentNormalizedTime(), 0.5, 1e-6) << "a negative pace stands still";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndWarnsOfAnUnknownOne) {
    CapturingLogSink log;
    Animator& door = MakeDoor();
    // Play takes effect at once, without a frame, and its second argument is a share of the clip.
    // An unknown name leaves state and time as they are.
    door.Play("Opening", 0.5f);
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_DOUBLE_EQ(door.currentNormalizedTime(), 0.5);
    door.Play("Flying");
    EXPECT_TRUE(door.IsInState("Opening"));
    EXPECT_THAT(log.Texts(LogLevel::Warning), Contains(HasSubstr("no state 'Flying'")));
}

TEST_F(AnimatorTest, WrongParametersWarnAndChangeNothing) {
    CapturingLogSink log;
    Animator& door = MakeDoor();
    door.SetFloat("open", 1.0f);
    door.SetBool("missing", true);
    // Reading "open" with its right type adds no warning, so the log holds exactly the two from
    // the wrong calls, in that order.
    EXPECT_FALSE(door.GetBool("open"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(HasSubstr("'open' is a Bool, not a Float"),
                            HasSubstr("no parameter 'missing'")));
}

// Unkeyed axes keep the rest angles, and a second rotation curve on the same object starts
// from where the first left it, not from the rest.
TEST_F(AnimatorTest, RotationCurvesKeepUnkeyedRestAnglesAndBuildOnOneAnother) {
    Put("anim/tilt", R"({"type": "AnimatorController",
        "clips": [{"name": "C", "length": 1, "loop": true, "curves": [
            {"path": "Lid", "property": "Rotation", "y": [[0, 90], [1, 90]]},
            {"path": "Lid", "property": "Rotation", "x": [[0, 30], [1, 30]]}]}],
        "states": [{"name": "S", "clip": "C"}]})");
    Animator& door = MakeDoor("anim/tilt");
    Lid(door).SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    // The controller is set again after the lid is turned, so that the animator takes these angles
    // as the rest pose. The 20 degrees about z are keyed by no curve and must survive.
    door.SetController(database->LoadAsset<AnimatorController>("anim/tilt"));
    Run(1);
    const glm::quat wanted = Transform::Euler({30.0f, 90.0f, 20.0f});
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(Lid(door).localRotation(), wanted)), 1.0f, 1e-5f);
}

// Total time ~3 s of the looping 1 s clip in frames of different sizes: one tick per pass.
class LoopingEventTest : public AnimatorFixture, public ::testing::WithParamInterface<float> {};

TEST_P(LoopingEventTest, FiresOncePerPassWhateverTheFrameSize) {
    MakeDoor();
    const float frame = GetParam();
    // Rounds to whole frames: 180 frames of 1/60 s, 12 of 0.25 s, 10 of 0.3 s or 9 of 1/3 s, each
    // about 3 s. The ticks are due at 0.25, 1.25 and 2.25.
    Run(static_cast<int>(std::lround(3.0f / frame)), frame);
    EXPECT_EQ(probe->Count("Tick"), 3);
    for (std::size_t call = 0; call < probe->callTimes.size(); ++call) {
        // Each tick comes in the frame after its pass reached a quarter.
        EXPECT_GE(probe->callTimes[call], static_cast<double>(call) + 0.25);
        // A tick may come up to one frame late but no later; the small extra allows for rounding
        // in the summed times.
        EXPECT_LT(probe->callTimes[call], static_cast<double>(call) + 0.25 + frame + 1e-6);
    }
}

// Steps of 0.25 s land right on the event time, where it could be missed or fired twice. The
// larger ones jump over it.
INSTANTIATE_TEST_SUITE_P(FrameSizes, LoopingEventTest,
                         ::testing::Values(1.0f / 60.0f, 0.25f, 0.3f, 1.0f / 3.0f));

TEST_F(AnimatorTest, AFrameThatJumpsOverAnEventFiresItOnce) {
    Animator& door = MakeDoor();
    door.Play("Opening", 0.2f);
    // One frame from 0.2 straight to 0.53, past the event at 0.5.
    engine.RunFrame(0.33f);
    EXPECT_EQ(probe->Count("Opened"), 1);
    // Two more seconds play Opening to its end and fade back to Idle, and the event must not come
    // a second time on the way.
    Run(8);
    EXPECT_EQ(probe->Count("Opened"), 1);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverLogsOnce) {
    Put("anim/stray", R"({"type": "AnimatorController",
        "clips": [{"name": "C", "length": 1, "loop": true, "events": [{"time": 0, "function": "Nobody"}]}],
        "states": [{"name": "S", "clip": "C"}]})");
    CapturingLogSink log;
    MakeDoor("anim/stray");
    // Three seconds pass the event several times, yet a missing receiver is reported only once and
    // does not fill the log.
    Run(12);
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(HasSubstr("'Nobody'")));
}

TEST_F(AnimatorTest, AnEventMayDestroyTheAnimatorsObject) {
    Put("anim/vanish", R"({"type": "AnimatorController",
        "clips": [{"name": "C", "length": 1, "loop": true,
                   "events": [{"time": 0.1, "function": "Vanish"}, {"time": 0.2, "function": "Tick"}]}],
        "states": [{"name": "S", "clip": "C"}]})");
    const Ref<Animator> door(MakeDoor("anim/vanish"));
    // One frame passes both events, at 0.1 and 0.2. The first destroys the animator in the middle
    // of its own update, so the second must not be sent any more. The test does not read `probe`
    // afterwards, as it went with the object.
    engine.RunFrame(0.3f);
    EXPECT_FALSE(door);
    // Later frames must run without the destroyed animator.
    Run(4);
}

// An animator tries, in its state, the transitions from any state and then its own, each
// in data order, whatever order the data interleaves them in.
TEST(AnimatorControllerTransitions, EachStateTriesAnyStateOnesFirstThenItsOwnInDataOrder) {
    AnimatorController controller;
    for (const char* name : {"Idle", "Run", "Fall"}) {
        controller.states.emplace_back().name = name;
    }
    const std::string any(AnimatorTransition::kAnyState);
    const std::pair<std::string, std::string> links[] = {{"Run", "Idle"}, {any, "Fall"},
                                                         {"Idle", "Run"}, {"Run", "Fall"},
                                                         {any, "Idle"},   {"Idle", "Fall"}};
    for (const auto& [from, to] : links) {
        AnimatorTransition& transition = controller.transitions.emplace_back();
        transition.from = from;
        transition.to = to;
        // Resolve refuses a transition that has neither a condition nor an exit time, so each gets
        // an exit time.
        transition.hasExitTime = true;
    }
    // Resolve returns the error text, and an empty one means that all names were found. The order
    // is worked out from the resolved indices, so it has to come first.
    ASSERT_EQ(controller.Resolve(), "");
    // Links 1 and 4 start from any state and lead each list. Idle adds its own 2 and 5, Run adds 0
    // and 3, and Fall has none of its own. Link 4 stays in Idle's list although it leads to Idle
    // itself.
    EXPECT_EQ(controller.TransitionsTriedIn(0), (std::vector<int>{1, 4, 2, 5}));
    EXPECT_EQ(controller.TransitionsTriedIn(1), (std::vector<int>{1, 4, 0, 3}));
    EXPECT_EQ(controller.TransitionsTriedIn(2), (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace brickfall::testing
