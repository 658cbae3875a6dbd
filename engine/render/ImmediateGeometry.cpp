/*
 * Collects quads as plain triangles, six vertices each with no index list. The simple AddQuad
 * spreads one uv rectangle and colour over the corners and passes them to the general one.
 */
#include "engine/render/ImmediateGeometry.h"

#include <algorithm>

namespace brickfall {

void ImmediateGeometry::AddQuad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                                const glm::vec4& color) {
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec4 colors[4] = {color, color, color, color};
    AddQuad(corners, uv, colors);
}

void ImmediateGeometry::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                                const glm::vec4 (&colors)[4]) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back({corners[corner], uv[corner], colors[corner]});
    }
}

bool ImmediateGeometry::Invisible() const {
    // Also true when there are no vertices.
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const ImmediateVertex& vertex) { return vertex.color.a <= 0.0f; });
}

void ImmediateGeometry::Clear() {
    vertices.clear();
    texture.reset();
    alphaTexture = false;
    textureOffset = glm::vec2(0.0f);
}

}  // namespace brickfall
