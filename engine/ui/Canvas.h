#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace brickfall {

// A screen-space layer of UI covering the whole screen. Higher sorting orders draw on top
// and are hit first. Layout is in reference pixels, scaled by the screen's size.
class Canvas final : public Behaviour {
public:
    static constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    // 0 scales with the screen's width, 1 with its height, between blends the two.
    void SetMatchWidthOrHeight(float match) { _match = match; }

    float scaleFactor() const;
    Rect ScreenRect() const;

    static void Describe(TypeBuilder<Canvas>& type) {
        type.Field("sortingOrder", &Canvas::_sortingOrder)
            .Field("referenceResolution", &Canvas::_referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::_match);
    }

private:
    int _sortingOrder = 0;
    glm::vec2 _referenceResolution = kReferenceResolution;
    float _match = 0.5f;
};

}  // namespace brickfall
