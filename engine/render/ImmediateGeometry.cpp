#include "engine/render/ImmediateGeometry.h"

namespace brickfall {

void ImmediateGeometry::AddQuad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                                const glm::vec4& color) {
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec4 colors[4] = {color, color, color, color};
    AddQuad(corners, uv, colors);
}

void ImmediateGeometry::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                const glm::vec4 (&colors)[4]) {
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back({corners[corner], uv[corner], colors[corner]});
    }
}

}  // namespace brickfall
