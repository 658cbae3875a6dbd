#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace brickfall {

// The place of a UI element inside its parent's rectangle (or the canvas's, at the top):
// anchors are fractions of the parent; the pivot is a fraction of the element; size and
// position offsets are in the canvas's reference pixels, scaled with the screen.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    // Added to the span between the anchors.
    glm::vec2 sizeDelta{100.0f};
    // From the anchors' pivot point to the element's pivot.
    glm::vec2 anchoredPosition{0.0f};

    // Fills the parent.
    void Stretch();
    Rect ScreenRect() const;

    static void Describe(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("anchoredPosition", &RectTransform::anchoredPosition);
    }
};

}  // namespace brickfall
