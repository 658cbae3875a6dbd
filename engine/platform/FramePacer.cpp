/*
 * Times the frame loop: TakeFrameTime marks the start of a frame, and WaitForFrameEnd sleeps
 * relative to that mark, so it comes later in the same frame.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace brickfall {

float FramePacer::TakeFrameTime() {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<float> elapsed = now - _frameStart;
    _frameStart = now;
    return elapsed.count();
}

void FramePacer::WaitForFrameEnd(int targetFrameRate) const {
    if (targetFrameRate <= 0) {
        return;
    }
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    // A frame that has already overrun returns at once.
    std::this_thread::sleep_until(_frameStart + frame);
}

}  // namespace brickfall
