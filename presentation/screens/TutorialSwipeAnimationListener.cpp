/*
 * Passes the clear on to the trail, if one is set.
 */
#include "presentation/screens/TutorialSwipeAnimationListener.h"

namespace brickfall {

void TutorialSwipeAnimationListener::ClearTrail() {
    if (UiTrail* trail = _trailRenderer.Get()) {
        trail->Clear();
    }
}

}  // namespace brickfall
