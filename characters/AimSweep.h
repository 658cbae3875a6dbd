#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class AnimationCurve;

// The player's aiming sweep: a progress runs along the aim curve's time axis, the jump
// angle follows the curve across the allowed range, and the sweep turns back whenever the
// angle reaches either end, for as long as the press is held.
class AimSweep {
public:
    // A fresh aim: the flattest angle, progress at 1 moving down.
    void Begin(const glm::ivec2& range);
    // One physics step of `stepSeconds` at `speed` progress per second.
    void Advance(float stepSeconds, float speed, const AnimationCurve& curve,
                 const glm::ivec2& range);
    void Reset() { *this = AimSweep(); }

    float angle() const { return _angle; }
    float progress() const { return _progress; }
    float direction() const { return _direction; }

private:
    float _angle = 0.0f;
    float _progress = 0.0f;
    float _direction = -1.0f;
};

}  // namespace brickfall
