#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace brickfall {

// An axis-aligned box in world space, as a centre and the half size along each axis.
struct Bounds {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};

    // The world box around the mesh's own bounds placed by `model`: each world axis gathers
    // the absolute reach of the three local axes.
    static Bounds Placed(const Mesh& mesh, const glm::mat4& model) {
        const glm::vec3 localCentre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
        const glm::vec3 localHalf = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
        const glm::mat3 turn(model);
        return {glm::vec3(model * glm::vec4(localCentre, 1.0f)),
                glm::abs(turn[0]) * localHalf.x + glm::abs(turn[1]) * localHalf.y +
                    glm::abs(turn[2]) * localHalf.z};
    }

    std::array<glm::vec3, 8> Corners() const {
        std::array<glm::vec3, 8> corners;
        for (std::size_t index = 0; index < corners.size(); ++index) {
            const glm::vec3 sign(index & 1 ? 1.0f : -1.0f, index & 2 ? 1.0f : -1.0f,
                                 index & 4 ? 1.0f : -1.0f);
            corners[index] = centre + sign * half;
        }
        return corners;
    }
};

}  // namespace brickfall
