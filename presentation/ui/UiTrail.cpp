/*
 * Records the target's screen centre once per late update and draws the stored points as a chain
 * of quads. Since points are added per frame and not per distance, a faster target leaves a longer
 * ribbon, and one at rest shrinks it to nothing.
 */
#include "presentation/ui/UiTrail.h"

#include "engine/ui/Canvas.h"

namespace brickfall {

void UiTrail::LateUpdate() {
    const RectTransform* target = _target.Get();
    if (!target) {
        return;
    }
    _points.push_back(target->ScreenRect().center());
    if (_points.size() > kPoints) {
        _points.erase(_points.begin());
    }
}

void UiTrail::Populate(ImmediateGeometry& geometry) const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // The points are already in screen pixels, so only the width needs the canvas scale.
    const float width = _width * (canvas ? canvas->scaleFactor() : 1.0f);
    const glm::vec4 color = drawnColor();
    for (std::size_t index = 1; index < _points.size(); ++index) {
        const glm::vec2 from = _points[index - 1];
        const glm::vec2 to = _points[index];
        const glm::vec2 along = to - from;
        const float length = glm::length(along);
        // A target that stood still gives two equal points, which have no direction to divide by.
        if (length <= 0.0f) {
            continue;
        }
        const glm::vec2 across = glm::vec2(-along.y, along.x) / length;
        // Runs from 0 at the oldest point to 1 at the newest: with five points, 0, 0.25, 0.5, 0.75
        // and 1. The loop needs two points to run, so the divisor is at least 1.
        const auto share = [&](std::size_t at) {
            return static_cast<float>(at) / static_cast<float>(_points.size() - 1);
        };
        const float w0 = 0.5f * width * share(index - 1);
        const float w1 = 0.5f * width * share(index);
        const glm::vec3 corners[4] = {{from - across * w0, 0},
                                      {from + across * w0, 0},
                                      {to + across * w1, 0},
                                      {to - across * w1, 0}};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const glm::vec4 c0(glm::vec3(color), color.a * share(index - 1));
        const glm::vec4 c1(glm::vec3(color), color.a * share(index));
        const glm::vec4 colors[4] = {c0, c0, c1, c1};
        geometry.AddQuad(corners, uv, colors);
    }
}

}  // namespace brickfall
