#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"
#include "game/flow/GameManager.h"
#include "presentation/hud/GameplayHUDController.h"
#include "presentation/screens/EndGameScreenController.h"
#include "presentation/screens/ErrorPopup.h"
#include "presentation/screens/MainMenuScreenController.h"
#include "sdk/RewardedVideos.h"
#include "tests/support/OffscreenEngine.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
class InputModule;
}  // namespace brickfall

namespace brickfall::testing {

// Rewarded videos a test tells what to do: ready or not, and, once one was shown, whether
// it was watched (Finish delivers the completion later, as the service would).
class TestVideos final : public RewardedVideos {
public:
    bool ready = false;
    int shown = 0;
    bool IsRewardedVideoReady() const override { return ready; }
    void ShowRewardedVideo(Completion onClosed) override {
        ++shown;
        _pending = std::move(onClosed);
    }
    void Finish(bool success) {
        Completion pending = std::move(_pending);
        _pending = nullptr;
        if (pending) {
            pending(success);
        }
    }

private:
    Completion _pending;
};

// The shipped game scene and its screens, booted headless from the source assets at a given
// level, with scripted input routed through the UI, an analytics journal and test videos.
class ShippedGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Boots with the player at that level; runs until the menu offers tap to play. Drawn,
    // it renders offscreen with OpenGL, so Picture shows what a player would see.
    bool Boot(int level, glm::ivec2 screen = {720, 1280}, bool drawn = false);
    // Draws one frame and saves it for a person to look at.
    void Picture(const std::string& name);
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000);
    void Frames(int count);
    // A press and release at the middle of the button, as a finger would.
    void Tap(const Button& button);
    void Key(Key key);
    // From the menu through the countdown to a rolling player.
    bool StartRace();

    template <class State>
    bool In() const {
        const Fsm* flow = engine->FindObjectOfType<Fsm>();
        return flow && dynamic_cast<const State*>(flow->currentState());
    }
    GameManager& manager() const { return *engine->FindObjectOfType<GameManager>(true); }
    GameplayHUDController& hud() const {
        return *engine->FindObjectOfType<GameplayHUDController>(true);
    }
    MainMenuScreenController& menu() const {
        return *engine->FindObjectOfType<MainMenuScreenController>(true);
    }
    EndGameScreenController& endScreen() const {
        return *engine->FindObjectOfType<EndGameScreenController>(true);
    }
    ErrorPopup& popup() const { return *engine->FindObjectOfType<ErrorPopup>(true); }

    // The analytics custom events the game sent since boot (or the last ClearEvents), as
    // "name key=value ...", read from the event log the outside services write.
    std::vector<std::string> Events() const;
    void ClearEvents() { _eventsSeen = AllEvents().size(); }

    CapturingLogSink log;
    TemporaryFolder data;
    std::unique_ptr<OffscreenEngine> offscreen;
    std::unique_ptr<Engine> headless;
    Engine* engine = nullptr;
    ScriptedInput* script = nullptr;
    // Headless only: where a test adds another source of input.
    InputModule* inputs = nullptr;
    std::shared_ptr<TestVideos> videos = std::make_shared<TestVideos>();

private:
    std::vector<std::string> AllEvents() const;
    std::size_t _eventsSeen = 0;
};

}  // namespace brickfall::testing
