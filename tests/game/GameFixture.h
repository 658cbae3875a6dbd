#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "characters/OldPlayerController.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// The game booted the way the launcher boots it, from a tiny assets folder: the bootstrap
// scene's systems, then a game scene with the game manager, the player handler, the flow
// machine, the countdown and the camera rig. The track is the tiny one of TrackAssets, its
// walls made jumpable: two stacked bricks 1.5 wide, 1 high, 1 deep, with a jump trigger
// from 3 to 1 in front of them and bot angles 30 to 40. The finish chunk has its line trigger.
// Bots, made from a bot template, race only where a test writes a field.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameFixture();
    // The player's progress before the game boots.
    void WriteProgress(int level, int levelIdx);
    // The field of every level: this many bots on this many lines (none unless a test asks).
    void WriteBots(int amount, int lines, float forwardDistance = 10.0f);
    // Boots and runs until the player stands on the start grid; false when it never does.
    bool Boot();

    bool FramesUntil(const std::function<bool()>& done, int limit = 3000);
    void Frames(int count);
    void Tap();
    void Press();
    void Release();

    GameManager& manager() const;
    OldPlayerController* player() const;
    Fsm& flow() const;
    template <class State>
    State& state() const {
        return *engine->FindObjectOfType<State>(true);
    }
    bool InState(const FsmState& state) const { return flow().currentState() == &state; }

    CapturingLogSink log;
    TemporaryFolder assets;
    TemporaryFolder data;
    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;
};

}  // namespace brickfall::testing
