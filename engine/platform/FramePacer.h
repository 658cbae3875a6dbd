#pragma once

#include <chrono>

namespace brickfall {

// Measures real frame times and, when a target frame rate is set, sleeps off the rest of
// each frame.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : _frameStart(Clock::now()) {}

    // Seconds since the previous call (or construction).
    float TakeFrameTime();
    // Waits until 1/targetFrameRate after the frame started; nothing when the rate is <= 0.
    void WaitForFrameEnd(int targetFrameRate) const;

private:
    Clock::time_point _frameStart;
};

}  // namespace brickfall
