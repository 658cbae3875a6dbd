/*
 * Resolves anchors, pivot and offsets to a rectangle in screen pixels, recomputed through the
 * parents on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace brickfall {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const Transform* parent = transform().parent();
    const RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // The recursion stops at the canvas's own object, or where the direct parent has no
    // RectTransform.
    const Rect outer = parentRect && canvas && &canvas->gameObject() != &gameObject()
                           ? parentRect->ScreenRect()
                           : (canvas ? canvas->ScreenRect() : Rect{});
    const glm::vec2 low = outer.min + outer.size() * anchorMin;
    const glm::vec2 high = outer.min + outer.size() * anchorMax;
    const glm::vec2 size = (high - low) + sizeDelta * scale;
    // For a parent 0 to 200 wide, anchors 0.5, pivot 0, sizeDelta 100 and scale 1, the pivot lands
    // at 100 and the element spans 100 to 200.
    const glm::vec2 pivotAt = glm::mix(low, high, pivot) + anchoredPosition * scale;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

}  // namespace brickfall
