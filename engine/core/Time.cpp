/*
 * Turns each frame's real seconds into scaled and unscaled clocks and a debt of fixed steps.
 * BeginFrame adds scaled time to the accumulator, TakeFixedSteps converts that into a step count,
 * and BeginFixedStep moves the fixed clock on.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace brickfall {

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time scale must be a finite number >= 0, got " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Fixed delta time must be a finite number > 0, got " + std::to_string(seconds));
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    _fixedAccumulator += _deltaTime;
    ++_frameCount;
}

int Time::TakeFixedSteps(int maximumSteps) {
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    const double step = _fixedDeltaTime;
    const double owed = std::floor(_fixedAccumulator / step + 1e-6);
    const int steps = static_cast<int>(std::min<double>(owed, maximumSteps));
    // With a 0.02 step, 0.05 in the accumulator gives 2 steps and leaves 0.01. If more is owed
    // than the maximum, the whole remainder is dropped, so a slow frame leaves no backlog.
    _fixedAccumulator = steps < owed ? 0.0 : std::max(0.0, _fixedAccumulator - steps * step);
    return steps;
}

void Time::BeginFixedStep() {
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
}

}  // namespace brickfall
