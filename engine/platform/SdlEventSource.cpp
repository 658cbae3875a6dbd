/*
 * Drains SDL's event queue on each Feed and turns the events into calls on Input, the engine's
 * focus and pause notices, and the shared Screen size. Handle sorts events by type and passes the
 * longer cases to helpers. Pointer positions are flipped so that y grows upwards, which needs the
 * current screen height, so the size is refreshed before the events are read. Between calls it
 * remembers the quit request, the number of fingers down and the one finger that acts as the
 * pointer.
 */
#include "engine/platform/SdlEventSource.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace brickfall {
namespace {

// Buttons are named by where they sit, so A is South. Those without a counterpart give nullopt,
// which Handle drops.
std::optional<ControllerButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return ControllerButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return ControllerButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return ControllerButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return ControllerButton::North;
        case SDL_CONTROLLER_BUTTON_START:
            return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return ControllerButton::Back;
        default:
            return std::nullopt;
    }
}

// Works only while Key lists A to Z, Digit0 to Digit9 and F1 to F12 without gaps and in SDL's
// order: SDLK_c is SDLK_a + 2, so it must be Key::A + 2.
Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

}  // namespace

// If the controller subsystem fails to start, the source carries on with the other input.
SdlEventSource::SdlEventSource(Window& window)
    : _window(window), _controllersReady(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlEventSource::~SdlEventSource() {
    // SDL counts starts and stops of a subsystem, so only a start that succeeded is matched by a
    // stop.
    if (_controllersReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

Key SdlEventSource::KeyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return Offset(Key::A, keycode - SDLK_a);
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return Offset(Key::Digit0, keycode - SDLK_0);
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return Offset(Key::F1, keycode - SDLK_F1);
    }
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

void SdlEventSource::Feed(Input& input, Engine& engine) {
    Screen::Of(engine).SetSize(_window.drawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, input, engine);
    }
}

glm::vec2 SdlEventSource::ToScreen(int x, int y, Engine& engine) const {
    const Screen& screen = Screen::Of(engine);
    // SDL counts rows from the top: at height 1280, y = 0 becomes 1279 and y = 1279 becomes 0.
    return {static_cast<float>(x), static_cast<float>(screen.height() - 1 - y)};
}

void SdlEventSource::Handle(const SDL_Event& event, Input& input, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            // Only noted here, so the events queued behind it are still handled.
            _quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, engine);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own as finger events.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 at = ToScreen(event.button.x, event.button.y, engine);
                event.type == SDL_MOUSEBUTTONDOWN ? input.PressPointer(at)
                                                  : input.ReleasePointer(at);
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse motion out of touches; HandleTouch already moves the pointer
            // for those.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.MovePointer(ToScreen(event.motion.x, event.motion.y, engine));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleTouch(event, input, engine);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index and not an instance id. SDL sends button
            // events only for opened controllers, and Haptics finds them among the open ones.
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = ButtonFromSdl(event.cbutton.button)) {
                event.type == SDL_CONTROLLERBUTTONDOWN ? input.PressButton(*button)
                                                       : input.ReleaseButton(*button);
            }
            break;
        default:
            break;
    }
}

void SdlEventSource::HandleWindowEvent(const SDL_Event& event, Engine& engine) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine.NotifyPause(false);
            break;
        // Sent for resizes by the user and by the program. Updating here gives later events of the
        // same Feed the new height.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::Of(engine).SetSize(_window.drawableSize());
            break;
        default:
            break;
    }
}

void SdlEventSource::HandleKey(const SDL_Event& event, Input& input) {
    // The system repeats key-down while a key is held; dropping repeats leaves one PressKey per
    // real press.
    if (event.key.repeat) {
        return;
    }
    const Key key = KeyFromSdl(event.key.keysym.sym);
    if (key == Key::Unknown) {
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        // Toggles the window here and still reaches Input as an ordinary key below.
        if (key == Key::F11) {
            _window.ToggleFullscreen();
        }
        input.PressKey(key);
    } else {
        input.ReleaseKey(key);
    }
}

void SdlEventSource::CountFingers(const SDL_Event& event, Input& input) {
    // F1 goes down when the count reaches kDebugPanelFingers. The increment runs for finger-down
    // events only, since the type is tested first.
    if (event.type == SDL_FINGERDOWN && ++_fingersDown == kDebugPanelFingers) {
        input.PressKey(Key::F1);
    } else if (event.type == SDL_FINGERUP && _fingersDown > 0) {
        // Compares the count from before this lift, so F1 is released as the count drops below
        // kDebugPanelFingers. With one finger more than that, the first lift changes nothing and
        // the second releases it. The check above for a positive count keeps a stray finger-up
        // from making it negative.
        if (_fingersDown-- == kDebugPanelFingers) {
            input.ReleaseKey(Key::F1);
        }
    }
}

void SdlEventSource::HandleTouch(const SDL_Event& event, Input& input, Engine& engine) {
    // Comes before the filter below, because each finger counts here, not just the one that acts
    // as the pointer.
    CountFingers(event, input);
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // The first finger down owns the pointer until it lifts. Others are ignored meanwhile, and one
    // still resting when the owner lifts does not take over; the next finger to land does.
    if (event.type == SDL_FINGERDOWN && !_primaryFinger) {
        _primaryFinger = touch.fingerId;
    }
    if (!_primaryFinger || *_primaryFinger != touch.fingerId) {
        return;
    }
    const glm::ivec2 size = Screen::Of(engine).size();
    // Touch positions run from 0 to 1 with y downwards: (0.5, 0.25) on a 720 by 1280 screen
    // becomes (360, 960).
    const glm::vec2 at(touch.x * size.x, (1.0f - touch.y) * size.y);
    if (event.type == SDL_FINGERDOWN) {
        input.PressPointer(at);
    } else if (event.type == SDL_FINGERUP) {
        input.ReleasePointer(at);
        // Frees the pointer for the next finger; without this, later touches with another id would
        // be ignored.
        _primaryFinger.reset();
    } else {
        input.MovePointer(at);
    }
}

}  // namespace brickfall
