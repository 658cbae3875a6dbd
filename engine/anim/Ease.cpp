/*
 * Computes each easing curve from a few base formulas. Apart from the bounce, the In shapes alone
 * are written out: an Out curve is 1 - in(1 - t), and InOut joins the two at the middle. Input is
 * not clamped, and the back curves leave 0..1 on their way.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace brickfall {
namespace {

// Sets the depth of the back swing: InBack(0.5) = 0.25 * (1.35079 - 1.70158), about -0.088.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // Each arc shifts t to its own low point, then lifts the parabola to meet 1 at its ends: at t
    // = 1, 0.015625 + 0.984375 = 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    // With InQuad, t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f);
}
float InBack(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return 1.0f - InQuad(1.0f - t);
        case Ease::InOutQuad:
            return InOut(t, &InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return 1.0f - InCubic(1.0f - t);
        case Ease::InOutCubic:
            return InOut(t, &InCubic);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return 1.0f - InSine(1.0f - t);
        case Ease::InOutSine:
            return InOut(t, &InSine);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace brickfall
