#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace brickfall {

// Drives the engine with a fixed frame time and no window, so a run is repeatable.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, float frameTime = Engine::kDefaultFrameTime)
        : _engine(engine), _frameTime(frameTime) {}

    void RunFrames(std::int64_t count);
    // Runs until `done` answers true after a frame, or `maximumFrames` have run; returns
    // whether `done` was reached.
    bool RunUntil(const std::function<bool()>& done, std::int64_t maximumFrames);

    float frameTime() const { return _frameTime; }

private:
    Engine& _engine;
    float _frameTime;
};

}  // namespace brickfall
