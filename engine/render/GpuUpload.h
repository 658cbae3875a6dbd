#pragma once

namespace brickfall {

class Mesh;
class Texture;

// A mesh's GL objects in one context: its vertex array and the two buffers behind it.
struct MeshBuffers {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};

// Copies meshes and textures into GL objects of the current context, and deletes them.
class GpuUpload {
public:
    // Makes the objects on first use (names still 0), then fills them.
    static void Upload(const Mesh& mesh, MeshBuffers& buffers);
    static void Upload(const Texture& texture, unsigned& name);
    static void Release(MeshBuffers& buffers);
    static void Release(unsigned& name);
};

}  // namespace brickfall
