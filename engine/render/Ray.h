/*
 * Pairs a start with a unit direction, so GetPoint's distance is true length.
 */
#pragma once

#include <glm/glm.hpp>

namespace brickfall {

struct Ray {
    glm::vec3 origin{0.0f};
    // Unit length.
    glm::vec3 direction{0, 0, 1};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace brickfall
