#pragma once

#include <array>

#include <glm/glm.hpp>

namespace brickfall {

class Mesh;

// The six planes of a view-projection's clip box in world space, to skip what a camera or
// the light's shadow pass cannot see. Conservative: a box near a corner may pass unseen.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Whether the mesh's bounds, placed by `model`, reach inside.
    bool Sees(const Mesh& mesh, const glm::mat4& model) const;

private:
    std::array<glm::vec4, 6> _planes;
};

}  // namespace brickfall
