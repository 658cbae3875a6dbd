#pragma once

#include <glm/glm.hpp>

namespace brickfall {

// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
};

}  // namespace brickfall
