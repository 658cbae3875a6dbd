#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

// Triangles for the renderer, built in code or by PrimitiveMesh. CPU data only: each
// renderer keeps its own GPU copy, so make meshes shared (make_shared) and change the arrays
// through the setters, which tell the renderers to upload again.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uv() const { return _uv; }
    const std::vector<glm::vec4>& colors() const { return _colors; }
    const std::vector<std::uint32_t>& triangles() const { return _triangles; }

    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUv(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);
    // Three indices per triangle.
    void SetTriangles(std::vector<std::uint32_t> triangles);
    // Flat-ish normals averaged per vertex from the triangles.
    void RecalculateNormals();

    // The box around the vertices, in the mesh's own space (zero for no vertices).
    const glm::vec3& boundsMin() const { return _boundsMin; }
    const glm::vec3& boundsMax() const { return _boundsMax; }

    // Grows with every change, so a renderer knows when its copy is out of date.
    std::uint64_t revision() const { return _revision; }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uv;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _triangles;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    std::uint64_t _revision = 1;
};

}  // namespace brickfall
