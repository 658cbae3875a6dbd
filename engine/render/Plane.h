#pragma once

#include <glm/glm.hpp>

namespace brickfall {

// Points p with dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0.0f;

    float GetDistanceToPoint(const glm::vec3& point) const {
        return glm::dot(normal, point) + distance;
    }
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
};

}  // namespace brickfall
