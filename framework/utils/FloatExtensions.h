#pragma once

namespace brickfall {

class FloatExtensions {
public:
    // Both ends included.
    static bool Between(float f, float min, float max) { return min <= f && f <= max; }
};

}  // namespace brickfall
