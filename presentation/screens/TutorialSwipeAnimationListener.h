#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "presentation/ui/UiTrail.h"

namespace brickfall {

// Clears the trail behind the tutorial's swiping hand when its animation starts over, so
// the hand does not drag a line back from where the last swipe ended.
class TutorialSwipeAnimationListener final : public Behaviour {
public:
    void ClearTrail();

    static void Describe(TypeBuilder<TutorialSwipeAnimationListener>& type) {
        type.Field("_trailRenderer", &TutorialSwipeAnimationListener::_trailRenderer);
    }

private:
    Ref<UiTrail> _trailRenderer;
};

}  // namespace brickfall
