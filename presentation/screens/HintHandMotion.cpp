/*
 * Moves a UI element out and back between two points, timed by unscaled time.
 */
#include "presentation/screens/HintHandMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace brickfall {

void HintHandMotion::OnEnable() {
    // A full period makes the first Update wrap at once, so the listener hears of the first loop
    // too.
    _elapsed = _period;
}

void HintHandMotion::Update() {
    RectTransform* hand = GetComponent<RectTransform>();
    if (!hand || _period <= 0.0f) {
        return;
    }
    _elapsed += engine().time().unscaledDeltaTime();
    if (_elapsed >= _period) {
        // Keeps the overshoot, so loops do not drift: with a period of 1.2, 1.25 becomes 0.05.
        _elapsed = std::fmod(_elapsed, _period);
        if (TutorialSwipeAnimationListener* listener = _listener.Get()) {
            listener->ClearTrail();
        }
    }
    // Out for most of the loop, a quick return at its end.
    const float share = _elapsed / _period;
    const float out = std::clamp(share / 0.8f, 0.0f, 1.0f);
    const float smooth = out * out * (3.0f - 2.0f * out);
    // At a share of 0.9 the return gives 1 - 0.1 / 0.2 = 0.5, halfway back.
    const float travel = share < 0.8f ? smooth : 1.0f - (share - 0.8f) / 0.2f;
    hand->anchoredPosition = glm::mix(_from, _to, travel);
}

}  // namespace brickfall
