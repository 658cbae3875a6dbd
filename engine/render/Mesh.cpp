/*
 * Holds the vertex arrays and raises the revision on each change, which is how GpuCache notices an
 * outdated copy. Bounds follow the vertices alone, while normals are recalculated only on request.
 */
#include "engine/render/Mesh.h"

namespace brickfall {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    _boundsMin = _vertices.empty() ? glm::vec3(0.0f) : _vertices.front();
    _boundsMax = _boundsMin;
    for (const glm::vec3& vertex : _vertices) {
        _boundsMin = glm::min(_boundsMin, vertex);
        _boundsMax = glm::max(_boundsMax, vertex);
    }
    ++_revision;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    ++_revision;
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    _uv = std::move(uv);
    ++_revision;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    ++_revision;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    _triangles = std::move(triangles);
    ++_revision;
}

// Call it after both vertices and triangles are set; each index must be below the vertex count.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0f));
    // Leftover indices that don't fill a triangle are skipped.
    for (std::size_t index = 0; index + 2 < _triangles.size(); index += 3) {
        const glm::vec3& a = _vertices[_triangles[index]];
        const glm::vec3& b = _vertices[_triangles[index + 1]];
        const glm::vec3& c = _vertices[_triangles[index + 2]];
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            normals[_triangles[index + corner]] += face;
        }
    }
    for (glm::vec3& normal : normals) {
        const float length = glm::length(normal);
        // Vertices that no triangle uses, or whose faces cancel out, point up.
        normal = length > 0.0f ? normal / length : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

}  // namespace brickfall
