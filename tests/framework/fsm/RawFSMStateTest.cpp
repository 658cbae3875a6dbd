/*
 * Checks how a single state stores its transitions and looks them up by event name, without
 * running a machine.
 */
#include "framework/fsm/RawFSMState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/CapturingLogSink.h"

namespace brickfall {
namespace {

// On() returns the state it was called on, which is what lets registrations be chained; a state
// may also be its own target.
TEST(RawFSMStateTest, ChainedRegistrationsFindTheirTargets) {
    RawFSMState idle;
    RawFSMState run;
    RawFSMState jump;
    RawFSMState& chained = idle.On("go", run).On("hop", jump).On("stay", idle);

    EXPECT_EQ(&chained, &idle);
    EXPECT_EQ(idle.GetTransitionState("go"), &run);
    EXPECT_EQ(idle.GetTransitionState("hop"), &jump);
    EXPECT_EQ(idle.GetTransitionState("stay"), &idle);
}

TEST(RawFSMStateTest, DuplicateEventKeepsTheFirstTargetAndWarns) {
    CapturingLogSink log;
    RawFSMState idle;
    RawFSMState run;
    RawFSMState jump;
    idle.On("go", run).On("go", jump);

    EXPECT_EQ(idle.GetTransitionState("go"), &run);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[FSM] Transition already set for this state. Ignored."});
}

// Names match exactly, so "Go" does not find "go". A failed lookup is a plain null without a log
// line.
TEST(RawFSMStateTest, UnknownEventHasNoTargetAndLogsNothing) {
    CapturingLogSink log;
    RawFSMState idle;
    RawFSMState run;
    idle.On("go", run);

    EXPECT_EQ(idle.GetTransitionState("Go"), nullptr);
    EXPECT_EQ(idle.GetTransitionState(""), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

// A missing event is a misuse and warns, whereas the empty string above counts as an ordinary
// unknown name.
TEST(RawFSMStateTest, NoEventWarnsAndHasNoTarget) {
    CapturingLogSink log;
    RawFSMState idle;
    EXPECT_EQ(idle.GetTransitionState(std::nullopt), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"[FSM] Event cannot be null"});
}

}  // namespace
}  // namespace brickfall
