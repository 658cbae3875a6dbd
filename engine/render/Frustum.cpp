#include "engine/render/Frustum.h"

#include "engine/render/Mesh.h"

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
    const glm::vec3 localCentre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    const glm::vec3 localHalf = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    const glm::vec3 centre = glm::vec3(model * glm::vec4(localCentre, 1.0f));
    // The world box around the placed box: each world axis gathers the absolute reach of
    // the three local axes.
    const glm::mat3 turn(model);
    const glm::vec3 half = glm::abs(turn[0]) * localHalf.x + glm::abs(turn[1]) * localHalf.y +
                           glm::abs(turn[2]) * localHalf.z;
    for (const glm::vec4& plane : _planes) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace brickfall
