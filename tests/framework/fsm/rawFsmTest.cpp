/*
 * Tests a state machine that owns its states, keys them by concrete type and switches between them
 * at once when triggered. The states write their enter, update and exit calls to a journal, so
 * both the calls and their order can be compared. Most tests start from AddIdleAndRun(), which
 * leaves idle current and the journal empty. The log sink is checked as well, because misuse is
 * reported there instead of by exceptions.
 */
#include "framework/fsm/rawFsm.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/CapturingLogSink.h"

namespace brickfall {
namespace {

using Journal = std::vector<std::string>;

// Records its enters and exits, and returns whatever event the test sets.
class JournalState : public RawFSMState {
public:
    JournalState(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    void OnEnter() override { _journal.push_back(_name + " enter"); }
    void OnExit() override { _journal.push_back(_name + " exit"); }
    // The event is not cleared after being returned, so a test that sets it gets it again from
    // this state's next update.
    std::optional<std::string> OnUpdate() override {
        _journal.push_back(_name + " update");
        return nextEvent;
    }

    // Empty means that the update asks for no transition.
    std::optional<std::string> nextEvent;

private:
    std::string _name;
    Journal& _journal;
};

// The subclasses add no behaviour; they exist because the machine accepts one state per type.
class IdleState : public JournalState {
public:
    explicit IdleState(Journal& journal) : JournalState("idle", journal) {}
};

class RunState : public JournalState {
public:
    explicit RunState(Journal& journal) : JournalState("run", journal) {}
};

class JumpState : public JournalState {
public:
    explicit JumpState(Journal& journal) : JournalState("jump", journal) {}
};

class RawFsmTest : public testing::Test {
protected:
    // Adding idle first makes it current and writes "idle enter"; clearing the journal keeps that
    // line out of the tests' expectations.
    void AddIdleAndRun() {
        idle = fsm.AddState(std::make_unique<IdleState>(journal));
        run = fsm.AddState(std::make_unique<RunState>(journal));
        idle->On("go", *run);
        run->On("stop", *idle);
        journal.clear();
    }

    CapturingLogSink log;
    // Declared before the machine, so it outlives the states that hold a reference to it.
    Journal journal;
    rawFsm fsm;
    // Plain pointers into states owned by fsm, null until AddIdleAndRun() has run.
    IdleState* idle = nullptr;
    RunState* run = nullptr;
};

// Triggering and updating without a current state is allowed and silent.
TEST_F(RawFsmTest, StartsWithoutAnyState) {
    EXPECT_EQ(fsm.GetCurrentStateType(), std::nullopt);
    EXPECT_EQ(fsm.GetPreviousStateType(), std::nullopt);
    fsm.Trigger("go");
    fsm.OnUpdate();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RawFsmTest, FirstAddedStateIsEnteredAtOnceAndLaterOnesAreNot) {
    IdleState* added = fsm.AddState(std::make_unique<IdleState>(journal));
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(journal, Journal{"idle enter"});

    EXPECT_NE(fsm.AddState(std::make_unique<RunState>(journal)), nullptr);
    EXPECT_EQ(journal, Journal{"idle enter"});
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));
    EXPECT_EQ(fsm.GetPreviousStateType(), std::nullopt);
}

// The pointer's static type is the base class, so the key has to come from the object itself at
// run time.
TEST_F(RawFsmTest, StatesAreRegisteredUnderTheirConcreteType) {
    std::unique_ptr<RawFSMState> state = std::make_unique<JumpState>(journal);
    fsm.AddState(std::move(state));
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(JumpState)));
}

TEST_F(RawFsmTest, SecondStateOfTheSameTypeIsRejected) {
    AddIdleAndRun();
    EXPECT_EQ(fsm.AddState(std::make_unique<IdleState>(journal)), nullptr);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"[rawFsm] A state of this type was already added. Ignored."});
    // Going to run and back shows that the first idle is still the registered one and its
    // transitions still work.
    fsm.Trigger("go");
    fsm.Trigger("stop");
    EXPECT_EQ(journal, (Journal{"idle exit", "run enter", "run exit", "idle enter"}));
}

TEST_F(RawFsmTest, NullStateIsRejected) {
    EXPECT_EQ(fsm.AddState(std::unique_ptr<IdleState>()), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"[rawFsm] State is null"});
    EXPECT_EQ(fsm.GetCurrentStateType(), std::nullopt);
}

// A state that was never added can be set too; its type is still reported as current, and idle
// becomes the previous one.
TEST_F(RawFsmTest, SetStateExitsBeforeEnteringAndRemembersThePrevious) {
    AddIdleAndRun();
    JumpState outsider(journal);
    fsm.SetState(&outsider);
    EXPECT_EQ(journal, (Journal{"idle exit", "jump enter"}));
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(JumpState)));
    EXPECT_EQ(fsm.GetPreviousStateType(), std::type_index(typeid(IdleState)));
}

TEST_F(RawFsmTest, SetStateToNullWarnsAndKeepsTheCurrentState) {
    AddIdleAndRun();
    fsm.SetState(nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[rawFsm] state cannot be null"});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));
}

// An event that belongs to another state or to none is ignored without a log line, so a trigger
// may be sent without knowing the current state.
TEST_F(RawFsmTest, TriggerFollowsOnlyTheCurrentStatesTransitions) {
    AddIdleAndRun();
    fsm.Trigger("stop");
    fsm.Trigger("unknown");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));

    fsm.Trigger("go");
    EXPECT_EQ(journal, (Journal{"idle exit", "run enter"}));
    EXPECT_TRUE(log.Entries().empty());
}

// The second call updates idle and follows "go" in one go. The run state is entered but not
// updated until a later call.
TEST_F(RawFsmTest, OnUpdateTriggersTheEventTheCurrentStateReturns) {
    AddIdleAndRun();
    fsm.OnUpdate();
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));

    idle->nextEvent = "go";
    fsm.OnUpdate();
    EXPECT_EQ(journal, (Journal{"idle update", "idle update", "idle exit", "run enter"}));
    EXPECT_TRUE(log.Entries().empty());
}

// Returning is a normal switch, so it also records a new previous state: run with idle behind it
// becomes idle with run behind it, and the next return turns that around.
TEST_F(RawFsmTest, ReturningToThePreviousStateTwiceSwapsBackAndForth) {
    AddIdleAndRun();
    fsm.Trigger("go");
    fsm.ReturnToPreviousState();
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));
    EXPECT_EQ(fsm.GetPreviousStateType(), std::type_index(typeid(RunState)));

    fsm.ReturnToPreviousState();
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(RunState)));
    EXPECT_EQ(journal, (Journal{"idle exit", "run enter", "run exit", "idle enter", "idle exit",
                                "run enter"}));
}

TEST_F(RawFsmTest, ReturningWithoutAPreviousStateLogsAndStays) {
    AddIdleAndRun();
    fsm.ReturnToPreviousState();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"No previous state set for rawFsm"});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.GetCurrentStateType(), std::type_index(typeid(IdleState)));
}

// any_cast needs the exact stored type, hence the explicit std::string: a literal put into a
// std::any would be held as const char*. Storing "lives" again replaces 3 with 2.
TEST_F(RawFsmTest, ParametersAreStoredAndReplaced) {
    fsm.SetParameter("lives", 3);
    fsm.SetParameter("name", std::string("bot"));
    fsm.SetParameter("lives", 2);
    EXPECT_EQ(std::any_cast<int>(fsm.GetParameter("lives")), 2);
    EXPECT_EQ(std::any_cast<std::string>(fsm.GetParameter("name")), "bot");
    EXPECT_TRUE(log.Entries().empty());
}

// The result is an empty std::any, so has_value() must be checked before casting.
TEST_F(RawFsmTest, MissingParameterWarnsAndIsEmpty) {
    EXPECT_FALSE(fsm.GetParameter("speed").has_value());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"rawFsm: key 'speed' not found in parameters"});
}

}  // namespace
}  // namespace brickfall
