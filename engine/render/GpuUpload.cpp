/*
 * Turns CPU meshes and textures into GL objects and deletes them again. A mesh is first
 * interleaved into one float array, then copied into its vertex and index buffers, and its vertex
 * array records the layout. A name of 0 means not made yet: Upload generates names only then, and
 * Release sets them back to 0, so the same variable can be uploaded again.
 */
#include "engine/render/GpuUpload.h"

#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace brickfall {
namespace {

// Position 3, normal 3, uv 2 and colour 4; Interleave and the Attribute calls must agree on this
// order.
constexpr int kFloatsPerVertex = 12;

// Lets a mesh leave out an optional array or give one shorter than its vertices.
template <class T>
T ValueOr(const std::vector<T>& values, std::size_t index, const T& fallback) {
    return index < values.size() ? values[index] : fallback;
}

// The vertex count decides the length: vertices without a normal, uv or colour get up, (0, 0) and
// white.
std::vector<float> Interleave(const Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertices().size() * kFloatsPerVertex);
    for (std::size_t index = 0; index < mesh.vertices().size(); ++index) {
        const glm::vec3 position = mesh.vertices()[index];
        const glm::vec3 normal = ValueOr(mesh.normals(), index, glm::vec3(0, 1, 0));
        const glm::vec2 uv = ValueOr(mesh.uv(), index, glm::vec2(0.0f));
        const glm::vec4 color = ValueOr(mesh.colors(), index, glm::vec4(1.0f));
        data.insert(data.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z,
                                 uv.x, uv.y, color.r, color.g, color.b, color.a});
    }
    return data;
}

// The stride is 12 floats, 48 bytes; the uv at float offset 6 therefore starts at byte 24 of each
// vertex.
void Attribute(GLuint location, int size, int offsetFloats) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

}  // namespace

void GpuUpload::Upload(const Mesh& mesh, MeshBuffers& buffers) {
    if (buffers.vertexArray == 0) {
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
    }
    // Must come before the index buffer is bound, because the vertex array stores that binding
    // along with the attributes.
    glBindVertexArray(buffers.vertexArray);
    const std::vector<float> data = Interleave(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.triangles().size() * sizeof(std::uint32_t),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    Attribute(0, 3, 0);
    Attribute(1, 3, 3);
    Attribute(2, 2, 6);
    Attribute(3, 4, 8);
    // Unbound so that a later index buffer binding can't change this vertex array.
    glBindVertexArray(0);
}

void GpuUpload::Upload(const Texture& texture, unsigned& name) {
    if (name == 0) {
        glGenTextures(1, &name);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture.format() == Texture::Format::Alpha;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    const GLint wrap = texture.repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Only level 0 is filled, and GL's default minifying filter needs mipmaps, so the filter has
    // to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// GL ignores the name 0, so buffers that were never uploaded can be released too.
void GpuUpload::Release(MeshBuffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vertexArray);
    glDeleteBuffers(1, &buffers.vertexBuffer);
    glDeleteBuffers(1, &buffers.indexBuffer);
    buffers = {};
}

void GpuUpload::Release(unsigned& name) {
    glDeleteTextures(1, &name);
    name = 0;
}

}  // namespace brickfall
