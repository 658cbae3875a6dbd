/*
 * Drives a component-based state machine frame by frame and compares the enter, update and exit
 * calls that its states write to a shared journal. Starting the machine enters the first state at
 * once; after that, a frame either follows a pending trigger or updates the current state and
 * follows the event it returns. The fixture holds two states, one of them on a child object, and
 * scripts decide what their updates return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

class ScriptedState : public FsmState {
public:
    Journal* journal = nullptr;
    std::string label;
    std::vector<std::string> script;  // OnUpdate results, one per call; "" once exhausted

protected:
    void OnEnter() override { journal->Add(label + ":enter"); }
    std::string OnUpdate() override {
        journal->Add(label + ":update");
        if (script.empty()) {
            return {};
        }
        // Copied before the erase, which destroys the front element.
        std::string next = script.front();
        script.erase(script.begin());
        return next;
    }
    void OnExit() override { journal->Add(label + ":exit"); }
};

class FsmTest : public ::testing::Test {
protected:
    FsmTest() {
        // Built as a scene would be: every state is in place before the machine wakes.
        engine.lifecycle().BeginBatch();
        GameObject& root = engine.CreateGameObject("flow");
        GameObject& other = engine.CreateGameObject("other");
        other.transform().SetParent(&root.transform());
        machine = root.AddComponent<Fsm>();
        menu = AddState(root, "menu");
        game = AddState(other, "game");
        // The second "play" entry is a deliberate duplicate: it would lead back to menu if later
        // entries replaced earlier ones.
        menu->SetTransitions({{"play", game}, {"play", menu}, {"stay", menu}});
        game->SetTransitions({{"go_to_menu", menu}});
        engine.lifecycle().EndBatch();
    }
    ScriptedState* AddState(GameObject& object, const std::string& label) {
        auto* state = object.AddComponent<ScriptedState>();
        state->journal = &journal;
        state->label = label;
        return state;
    }
    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }

    // Declared before the engine and so destroyed after it, which keeps the states' pointers to it
    // valid for as long as they live.
    Journal journal;
    Engine engine;
    Fsm* machine;
    ScriptedState* menu;
    ScriptedState* game;
};

// Frame 1 returns no event, frame 2 returns "play" and switches within the same frame, and frame 3
// is game's first update.
TEST_F(FsmTest, StartsInTheFirstStateAndFollowsReturnedEvents) {
    menu->script = {"", "play"};
    machine->StartFsm();
    Frames(3);
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter", "menu:update", "menu:update", "menu:exit",
                                           "game:enter", "game:update"));
    EXPECT_TRUE(game->IsRunning());
    EXPECT_FALSE(menu->IsRunning());
}

TEST_F(FsmTest, StartOnAwakeStartsWhenFirstEnabled) {
    machine->SetStartOnAwake(true);
    EXPECT_FALSE(machine->IsRunnig());
    Frames(1);
    EXPECT_TRUE(machine->IsRunnig());
    EXPECT_EQ(machine->currentState(), menu);
}

// There is room for one pending event, so "play" overwrites "stay". The frame that follows it
// updates neither menu nor game.
TEST_F(FsmTest, OnlyTheLastTriggerCountsAndSkipsThatFramesUpdate) {
    machine->StartFsm();
    machine->Trigger("stay");
    machine->Trigger("play");
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter", "menu:exit", "game:enter"));
}

// A trigger given while stopped is kept, not dropped: menu is entered by the start and left in the
// first frame without an update.
TEST_F(FsmTest, TriggerWhileStoppedWaitsForTheFirstRunningStep) {
    machine->Trigger("play");
    Frames(1);
    EXPECT_TRUE(journal.lines.empty());
    machine->StartFsm();
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter", "menu:exit", "game:enter"));
}

TEST_F(FsmTest, SelfTransitionLeavesAndReentersAndFirstDuplicateWins) {
    menu->script = {"stay"};
    machine->StartFsm();
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter", "menu:update", "menu:exit", "menu:enter"));
    EXPECT_EQ(menu->GetTransitionState("play"), game);
}

// The second start enters menu again without an exit in between, while the stops before the start
// and after the first stop leave no line.
TEST_F(FsmTest, StartIsNotGuardedAndStopOnlyActsWhenRunning) {
    machine->StopFsm();
    machine->StartFsm();
    machine->StartFsm();
    machine->StopFsm();
    machine->StopFsm();
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter", "menu:enter", "menu:exit"));
    EXPECT_FALSE(machine->IsRunnig());
}

TEST_F(FsmTest, UnknownEventIsLoggedAndTheStateStays) {
    CapturingLogSink log;
    machine->StartFsm();
    machine->Trigger("finish");
    Frames(1);
    EXPECT_EQ(machine->currentState(), menu);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[FSM] No transition for event 'finish' from state flow (ScriptedState)"));
}

// Three frames would be enough to use up the script and reach game, so the lone enter line shows
// that no update ran and no exit was called.
TEST_F(FsmTest, DisablingTheObjectPausesWithoutExit) {
    menu->script = {"", "", "play"};
    machine->StartFsm();
    machine->gameObject().SetActive(false);
    Frames(3);
    EXPECT_THAT(journal.lines, ElementsAre("menu:enter"));
}

}  // namespace
}  // namespace brickfall::testing
