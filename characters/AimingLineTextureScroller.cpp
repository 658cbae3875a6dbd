/*
 * Keeps advancing a scroll offset by the time passed in and hands it to the line found in Awake,
 * as long as that line lives.
 */
#include "characters/AimingLineTextureScroller.h"

#include "engine/render/TrajectoryLine.h"

namespace brickfall {

void AimingLineTextureScroller::Awake() {
    _aimingLine = Ref<TrajectoryLine>(GetComponent<TrajectoryLine>());
}

void AimingLineTextureScroller::UpdateScroll(float deltaTime) {
    const glm::vec2 offset = _currectScroll.Advance(scrollSpeed, deltaTime);
    if (TrajectoryLine* line = _aimingLine.Get()) {
        line->SetTextureOffset(offset);
    }
}

}  // namespace brickfall
