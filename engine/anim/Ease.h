#pragma once

namespace brickfall {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

// Maps linear progress in [0, 1] to eased progress (0 -> 0, 1 -> 1).
float ApplyEase(Ease ease, float t);

}  // namespace brickfall
