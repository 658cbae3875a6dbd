/*
 * Turns a UI element's rectangle into a single tinted quad for the immediate-mode geometry;
 * without a RectTransform the rectangle is the empty one at the origin.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace brickfall {

Rect Graphic::ScreenRect() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

void Graphic::Populate(ImmediateGeometry& geometry) const {
    AddRect(geometry, ScreenRect(), {0, 0}, {1, 1}, drawnColor());
}

void Graphic::AddRect(ImmediateGeometry& geometry, const Rect& rect, glm::vec2 uvMin,
                      glm::vec2 uvMax, const glm::vec4& color) {
    // Corners run counter-clockwise from the bottom-left, at depth zero.
    const glm::vec3 corners[4] = {
        {rect.min, 0}, {rect.max.x, rect.min.y, 0}, {rect.max, 0}, {rect.min.x, rect.max.y, 0}};
    geometry.AddQuad(corners, uvMin, uvMax, color);
}

}  // namespace brickfall
