#pragma once

#include <cstdint>
#include <optional>

namespace brickfall {

class Engine;
class SdlEventSource;
class Window;

// Runs the engine in a window: one frame per loop, then the buffer swap, paced by
// Time::targetFrameRate. Stops when the window is closed or after the frame limit.
class WindowDriver {
public:
    // With `fixedFrameTime`, every frame accounts for that much time (repeatable runs).
    WindowDriver(Engine& engine, Window& window, const SdlEventSource& events,
                 std::optional<float> fixedFrameTime = std::nullopt)
        : _engine(engine), _window(window), _events(events), _fixedFrameTime(fixedFrameTime) {}

    // Returns the frames run; a negative limit runs until the window closes.
    std::int64_t Run(std::int64_t maximumFrames);

private:
    Engine& _engine;
    Window& _window;
    const SdlEventSource& _events;
    std::optional<float> _fixedFrameTime;
};

}  // namespace brickfall
