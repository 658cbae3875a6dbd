/*
 * Builds a camera-facing ribbon from a list of points. BuildGeometry takes the points in world
 * space, finds a left and right edge point for each, then joins neighbouring pairs with quads.
 * Distance travelled over total length drives width, gradient colour and texture coordinate alike,
 * so uneven point spacing doesn't distort them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace brickfall {

void LineRenderer::SetWidth(float start, float end) {
    _startWidth = start;
    _endWidth = end;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) {
        return _positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(_positions.size());
    for (const glm::vec3& point : _positions) {
        world.push_back(transform().TransformPoint(point));
    }
    return world;
}

// Measured in world space, so the object's transform counts when the points are local.
float LineRenderer::length() const {
    const std::vector<glm::vec3> points = WorldPositions();
    float total = 0.0f;
    for (std::size_t index = 1; index < points.size(); ++index) {
        total += glm::distance(points[index - 1], points[index]);
    }
    return total;
}

void LineRenderer::BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const {
    const std::vector<glm::vec3> points = WorldPositions();
    const float total = length();
    // A single point has no direction, and a zero length would divide by zero below.
    if (points.size() < 2 || total <= 0.0f) {
        return;
    }
    const glm::vec3 eye = camera.transform().position();
    const glm::vec4 tint = _material.color();
    std::vector<glm::vec3> left, right;
    std::vector<float> along;
    float travelled = 0.0f;
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (index > 0) {
            travelled += glm::distance(points[index - 1], points[index]);
        }
        // Runs from the previous point to the next, so a bend is shared evenly; the first and last
        // points use their only neighbour.
        const glm::vec3 tangent =
            points[std::min(index + 1, points.size() - 1)] - points[index > 0 ? index - 1 : 0];
        // Perpendicular to both the line and the view direction, which turns the ribbon's flat
        // side to the eye.
        glm::vec3 side = glm::cross(tangent, eye - points[index]);
        const float sideLength = glm::length(side);
        // The cross product is zero when the line points straight at the eye or the neighbours
        // coincide; any unit axis avoids dividing by zero.
        side = sideLength > 0.0f ? side / sideLength : glm::vec3(1, 0, 0);
        const float t = travelled / total;
        // Widths 0.2 to 0.4 give a half width of 0.15 at t = 0.5.
        const float halfWidth = glm::mix(_startWidth, _endWidth, t) * 0.5f;
        left.push_back(points[index] - side * halfWidth);
        right.push_back(points[index] + side * halfWidth);
        along.push_back(t);
    }
    const float uScale = _textureMode == TextureMode::Tile ? total : 1.0f;
    for (std::size_t index = 1; index < points.size(); ++index) {
        const float u0 = along[index - 1] * uScale;
        const float u1 = along[index] * uScale;
        const glm::vec4 c0 = _gradient.Evaluate(along[index - 1]) * tint;
        const glm::vec4 c1 = _gradient.Evaluate(along[index]) * tint;
        const glm::vec3 corners[4] = {left[index - 1], left[index], right[index], right[index - 1]};
        const glm::vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        const glm::vec4 colors[4] = {c0, c1, c1, c0};
        geometry.AddQuad(corners, uv, colors);
    }
    geometry.texture = _material.mainTexture();
    geometry.textureOffset = _material.mainTextureOffset();
}

}  // namespace brickfall
