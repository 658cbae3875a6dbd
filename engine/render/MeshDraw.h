#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class Material;
class Mesh;

// One mesh to draw this frame, as renderers hand them to the renderer.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    const Material* material = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace brickfall
