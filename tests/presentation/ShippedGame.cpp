/*
 * Boots the game from its real assets on a temporary data folder and gives the presentation tests
 * their controls. Boot must come first, as it sets the engine and the input script that the other
 * methods use. Taps and keys are queued on the script for the coming frames and then played by
 * running those frames. Results come back through the scene's objects or through the event log,
 * which is read again from disk on each request.
 */
#include "tests/presentation/ShippedGame.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/GameAssets.h"
#include "characters/OldPlayerController.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiModule.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"
#include "game/race/CountDownManager.h"

namespace brickfall::testing {

bool ShippedGame::Boot(int level, glm::ivec2 screen, bool drawn) {
    // The save has to be on disk before the game loads. LevelIdx counts from zero, so level 4 is
    // written as Level 4 with LevelIdx 3.
    data.Put("player_data.json", R"({"Level": )" + std::to_string(level) + R"(, "LevelIdx": )" +
                                     std::to_string(level - 1) + "}");
    if (drawn) {
        offscreen = std::make_unique<OffscreenEngine>(screen);
        if (!offscreen->engine || !offscreen->InstallRenderer()) {
            return false;
        }
        // The offscreen engine brings its own input script and renderer, so this branch doesn't
        // set inputs. Tests that add an input source of their own need the undrawn boot.
        engine = offscreen->engine.get();
        script = offscreen->script;
    } else {
        headless = std::make_unique<Engine>();
        engine = headless.get();
        Screen::Of(*engine).SetSize(screen);
        auto input = std::make_unique<InputModule>();
        // The raw pointer is taken before the module is moved into the engine, and is valid for as
        // long as that engine lives.
        inputs = input.get();
        script = &input->AddSource(std::make_unique<ScriptedInput>());
        engine->AddModule(std::move(input));
    }
    // A fixed seed lets a test meet the same race on each run.
    engine->randomSources().Seed(3);
    PlatformServices::Install(*engine, data.path());
    GameAssets::Install(*engine, BRICKFALL_SOURCE_ASSETS);
    if (!drawn) {
        Renderer::Install(*engine, std::make_unique<NullRenderer>());
    }
    engine->AddModule(std::make_unique<UiModule>());
    // Put in place before the first scene is loaded, so that the game finds the test's videos from
    // the start.
    RewardedVideos::Use(*engine, videos);
    engine->scenes().LoadScene(GameAssets::kBootstrapScene);
    // The bootstrap scene isn't the menu, so frames run until the menu's play button is active.
    // False means it never became so within the default limit.
    const bool ready = FramesUntil([this] {
        const auto* screen = engine->FindObjectOfType<MainMenuScreenController>();
        const Button* play = screen ? screen->tapToPlayButton() : nullptr;
        return play && play->isActiveAndEnabled();
    });
    return ready;
}

bool ShippedGame::FramesUntil(const std::function<bool()>& done, int limit) {
    return HeadlessDriver(*engine, kFrame).RunUntil(done, limit);
}

std::vector<std::string> ShippedGame::AllEvents() const {
    std::vector<std::string> events;
    std::ifstream log(data / "events.jsonl");
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
        // Parsing is told not to throw, so a line that isn't valid JSON is skipped rather than
        // ending the test.
        if (call.is_discarded() || call.value("service", "") != "builtin_analytics" ||
            call.value("call", "") != "CustomEvent") {
            continue;
        }
        std::string event = call.value("name", "");
        // Appends the data as key=value. Strings are taken bare because dump would keep their
        // quotes; a number 4 under level_num gives " level_num=4".
        for (const auto& [key, value] : call["data"].items()) {
            event +=
                " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
        }
        events.push_back(event);
    }
    return events;
}

std::vector<std::string> ShippedGame::Events() const {
    std::vector<std::string> events = AllEvents();
    // Skips the events already seen: with 2 of 5 seen, the last 3 remain. The min keeps the range
    // valid if the log holds fewer than that.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(
                                                      std::min(_eventsSeen, events.size())));
    return events;
}

void ShippedGame::Picture(const std::string& name) {
    // Draws one frame first, so that changes made since the last one are in the picture. Needs a
    // drawn boot, since the pixels come from the offscreen renderer.
    Frames(1);
    OffscreenEngine::SavePicture(offscreen->renderer->ReadPixels(), name);
}

void ShippedGame::Frames(int count) {
    HeadlessDriver(*engine, kFrame).RunFrames(count);
}

void ShippedGame::Tap(const Button& button) {
    const std::optional<glm::vec2> spot = Autopilot::OpenSpotOf(button, *engine);
    // On failure this leaves Tap alone with nothing queued; the calling test goes on with the
    // failure recorded.
    ASSERT_TRUE(spot) << button.DebugName() << " can't be reached";
    const glm::vec2 at = *spot;
    script->At(script->framesFed(), [at](Input& input) {
        input.MovePointer(at);
        input.PressPointer(at);
    });
    // The release falls in the frame after the press, and the two frames run below play both, so
    // the click is over when Tap returns.
    script->At(script->framesFed() + 1, [at](Input& input) { input.ReleasePointer(at); });
    Frames(2);
}

// The type is qualified because inside the class the plain name Key means this method.
void ShippedGame::Key(brickfall::Key key) {
    script->At(script->framesFed(), [key](Input& input) { input.PressKey(key); });
    script->At(script->framesFed() + 1, [key](Input& input) { input.ReleaseKey(key); });
    Frames(2);
}

bool ShippedGame::StartRace() {
    Tap(*menu().tapToPlayButton());
    if (!FramesUntil([this] { return In<GameplayState>(); })) {
        return false;
    }
    // Reports the countdown as finished instead of waiting for its animation. This is done only
    // once the gameplay state is reached, and the race counts as started when the player is
    // rolling.
    engine->FindObjectOfType<CountDownManager>(true)->OnCountDownAnimationFinished();
    return FramesUntil([this] {
        const auto* player = engine->FindObjectOfType<OldPlayerController>();
        return player && player->IsRolling();
    });
}

}  // namespace brickfall::testing
