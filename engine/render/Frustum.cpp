#include "engine/render/Frustum.h"

#include "engine/render/Bounds.h"

namespace brickfall {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Each plane is a row sum of the matrix (Gribb and Hartmann); a point is inside when it
    // is on the positive side of all six.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
        _planes[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
}

bool Frustum::Sees(const Mesh& mesh, const glm::mat4& model) const {
    const Bounds bounds = Bounds::Placed(mesh, model);
    for (const glm::vec4& plane : _planes) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), bounds.half);
        if (glm::dot(normal, bounds.centre) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace brickfall
