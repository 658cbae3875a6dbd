#pragma once

namespace brickfall {

class Mesh;
class Texture;

// Copies meshes and textures to the GPU when they are new or changed.
class GpuUpload {
public:
    static void Refresh(const Mesh& mesh);
    static void Refresh(const Texture& texture);
};

}  // namespace brickfall
