#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace brickfall {

class Window;

// The window's events: pointer (mouse and the first touch), keys and game controllers go
// to the input seam; focus, minimise and close go to the engine. F11 toggles fullscreen.
// A third finger on the screen presses the debug panel's key, F1, until it lifts.
class SdlEventSource final : public InputSource {
public:
    static constexpr int kDebugPanelFingers = 3;

    explicit SdlEventSource(Window& window);
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    void Feed(Input& input, Engine& engine) override;
    bool quitRequested() const { return _quitRequested; }

    static Key KeyFromSdl(int keycode);

private:
    void Handle(const SDL_Event& event, Input& input, Engine& engine);
    void HandleWindowEvent(const SDL_Event& event, Engine& engine);
    void HandleKey(const SDL_Event& event, Input& input);
    void HandleTouch(const SDL_Event& event, Input& input, Engine& engine);
    void CountFingers(const SDL_Event& event, Input& input);
    // SDL puts the origin at the top-left corner; the game's is at the bottom-left.
    glm::vec2 ToScreen(int x, int y, Engine& engine) const;

    Window& _window;
    std::optional<long long> _primaryFinger;
    int _fingersDown = 0;
    bool _controllersReady = false;
    bool _quitRequested = false;
};

}  // namespace brickfall
