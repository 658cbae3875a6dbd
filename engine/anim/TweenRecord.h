#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace brickfall {

// One tween as the runner keeps it.
struct TweenRecord {
    // Reads the start value and returns what applies eased progress (0..1) from it.
    using Starter = std::function<std::function<void(float)>()>;

    std::uint64_t id = 0;
    Ref<Object> target;
    Starter start;
    std::function<void(float)> apply;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int passes = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onComplete;
    double elapsed = 0.0;
    bool dead = false;

    // Advances by the frame's time; true when this step completed it.
    bool Step(float seconds);

private:
    float ProgressAt(double playing, bool finished) const;
};

}  // namespace brickfall
