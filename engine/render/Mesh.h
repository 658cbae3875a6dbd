#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

// Triangles for the renderer, built in code or by PrimitiveMesh. Change the arrays through
// the setters so the GPU copy is refreshed.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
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

    // Renderer side: the vertex array and its two buffers.
    struct Gpu {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
    };
    const Gpu& gpu() const { return _gpu; }
    bool gpuStale() const { return _gpuStale; }
    void SetGpu(const Gpu& gpu) const {
        _gpu = gpu;
        _gpuStale = false;
    }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uv;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _triangles;
    mutable Gpu _gpu;
    mutable bool _gpuStale = true;
};

}  // namespace brickfall
