#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class Texture;

struct ImmediateVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Unlit, blended triangles built afresh each frame: lines, particles, 3D text and UI.
struct ImmediateGeometry {
    std::vector<ImmediateVertex> vertices;
    std::shared_ptr<Texture> texture;
    // The texture's one channel is coverage (glyph atlases).
    bool alphaTexture = false;
    glm::vec2 textureOffset{0.0f};

    // Corners counter-clockwise from the bottom-left; uv from uvMin to uvMax.
    void AddQuad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                 const glm::vec4& color);
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                 const glm::vec4 (&colors)[4]);
    // Whether blending it changes no pixel: every corner fully see-through (a faded-out
    // veil or an invisible touch area still covers the whole screen).
    bool Invisible() const;
    // Empty again, keeping the vertices' storage for the next fill.
    void Clear();
};

}  // namespace brickfall
