#include "characters/AimSweep.h"

#include <algorithm>

#include "engine/anim/AnimationCurve.h"

namespace brickfall {

void AimSweep::Begin(const glm::ivec2& range) {
    _progress = 1.0f;
    _direction = -1.0f;
    _angle = static_cast<float>(range.y);
}

void AimSweep::Advance(float stepSeconds, float speed, const AnimationCurve& curve,
                       const glm::ivec2& range) {
    const float low = static_cast<float>(range.x);
    const float high = static_cast<float>(range.y);
    _progress += stepSeconds * _direction * speed;
    _angle = low + curve.Evaluate(_progress) * (high - low);
    if (_angle > low && _angle < high) {
        return;
    }
    _angle = _angle <= low ? low : high;
    _direction = -_direction;
    // A step past the curve's ends would leave the next, shorter step (slow motion shortens
    // it) still outside, bouncing in place for ever; turn back from the end itself.
    if (!curve.keys().empty()) {
        _progress = std::clamp(_progress, curve.keys().front().time, curve.keys().back().time);
    }
}

}  // namespace brickfall
