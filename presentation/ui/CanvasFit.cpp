/*
 * Refits the canvas on waking and every late update, so a resized window is followed.
 */
#include "presentation/ui/CanvasFit.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace brickfall {

float CanvasFit::MatchFor(glm::vec2 screen, glm::vec2 reference) {
    // A 1920x1080 screen over a 1080x1920 reference gives ratios 1.78 and 0.56, so the height
    // decides.
    const glm::vec2 ratio = screen / reference;
    return ratio.x <= ratio.y ? 0.0f : 1.0f;
}

void CanvasFit::Fit() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetMatchWidthOrHeight(
            MatchFor(glm::vec2(Screen::Of(engine()).size()), canvas->referenceResolution()));
    }
}

}  // namespace brickfall
