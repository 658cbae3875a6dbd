#pragma once

#include <cstdint>

namespace brickfall {

// The engine's clock. Only the engine advances it; game code reads it and sets the scale,
// the fixed step and the target frame rate.
class Time {
public:
    // Longest real time one frame may account for, so a stall does not explode the world.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    // Scaled seconds of this frame; inside a fixed step it is the fixed step.
    float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since start, as of this frame (or of this fixed step inside one).
    double time() const { return _inFixedStep ? _fixedTime : _time; }
    double unscaledTime() const { return _unscaledTime; }
    double fixedTime() const { return _fixedTime; }
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    float timeScale() const { return _timeScale; }
    std::int64_t frameCount() const { return _frameCount; }
    int targetFrameRate() const { return _targetFrameRate; }
    bool inFixedTimeStep() const { return _inFixedStep; }

    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    // -1 means the platform's default pacing.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Engine side.
    void BeginFrame(float unscaledSeconds);
    // How many fixed steps this frame owes; consumes them from the accumulator.
    int TakeFixedSteps(int maximumSteps);
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

}  // namespace brickfall
