/*
 * Runs engine frames one after another, feeding the measured length of each into the next, until a
 * quit request or the frame limit.
 */
#include "engine/platform/WindowDriver.h"

#include "engine/core/Engine.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/Window.h"

namespace brickfall {

std::int64_t WindowDriver::Run(std::int64_t maximumFrames) {
    FramePacer pacer;
    std::int64_t frames = 0;
    // The first frame measures nothing real yet.
    float frameTime = Engine::kDefaultFrameTime;
    while ((maximumFrames < 0 || frames < maximumFrames) && !_events.quitRequested()) {
        // A fixed step replaces the measured time here, but the pacer below still waits and
        // measures.
        _engine.RunFrame(_fixedFrameTime.value_or(frameTime));
        _window.SwapBuffers();
        pacer.WaitForFrameEnd(_engine.time().targetFrameRate());
        frameTime = pacer.TakeFrameTime();
        ++frames;
    }
    return frames;
}

}  // namespace brickfall
