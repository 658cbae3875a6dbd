/*
 * Pushes made-up finger events into SDL's queue and checks what SdlEventSource makes of them in
 * Input: the first finger acts as the pointer, and a third one holds F1 down. Each frame calls
 * BeginFrame and then Feed, so events pushed since the last frame arrive together.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/Window.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

void Finger(Uint32 type, SDL_FingerID finger) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.5f;
    // SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SdlEventSourceTest, AThirdFingerPressesTheDebugPanelsKeyUntilItLifts) {
    OffscreenEngine::KeepDriverLoaded();
    std::string error;
    auto window = Window::Create({.title = "test", .size = {90, 160}, .offscreen = true}, error);
    ASSERT_TRUE(window) << error;
    Engine engine;
    SdlEventSource events(*window);
    Input& input = Input::Of(engine);
    const auto frame = [&] {
        input.BeginFrame();
        events.Feed(input, engine);
    };
    Finger(SDL_FINGERDOWN, 1);
    Finger(SDL_FINGERDOWN, 2);
    frame();
    EXPECT_TRUE(input.GetPointerDown()) << "the first finger is the pointer";
    EXPECT_FALSE(input.GetKey(Key::F1));
    Finger(SDL_FINGERDOWN, 3);
    frame();
    EXPECT_TRUE(input.GetKeyDown(Key::F1));
    Finger(SDL_FINGERUP, 3);
    // Two fingers lift within one frame, leaving only finger 1 down.
    Finger(SDL_FINGERUP, 2);
    frame();
    EXPECT_TRUE(input.GetKeyUp(Key::F1));
    EXPECT_TRUE(input.GetPointer()) << "the first finger still holds";
    // A new finger ID, but only the second finger touching, so F1 must stay up.
    Finger(SDL_FINGERDOWN, 4);
    frame();
    EXPECT_FALSE(input.GetKey(Key::F1)) << "two fingers down again";
}

}  // namespace
}  // namespace brickfall::testing
