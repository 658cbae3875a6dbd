#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GpuUpload.h"

namespace brickfall {

class Mesh;
class Texture;

// The GL objects one renderer made for meshes and textures. GL names belong to the context
// that made them, while meshes and textures are CPU data that any number of renderers may
// share, so each renderer keeps its own copies here and deletes them itself: when the mesh
// or texture is gone, and all of them when the renderer ends. Every call needs the
// renderer's context current.
class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The mesh's vertex array, uploaded first when it is new or changed since.
    unsigned VertexArray(const Mesh& mesh);
    // The texture's name, uploaded first when it is new or changed since (binds it to the
    // active unit when it uploads).
    unsigned TextureName(const Texture& texture);
    // Deletes the copies of meshes and textures that no longer exist.
    void ReleaseGone();

private:
    template <class Resource, class Names>
    struct Copy {
        // Tells a gone resource from a newcomer at its address; empty for one that is not
        // shared, whose copy is then made again each time and released at the next sweep.
        std::weak_ptr<const Resource> owner;
        Names names;
        std::uint64_t revision = 0;
    };
    template <class Resource, class Names>
    using Copies = std::unordered_map<const Resource*, Copy<Resource, Names>>;

    template <class Resource, class Names>
    static const Names& Refresh(Copies<Resource, Names>& copies, const Resource& resource);
    template <class Resource, class Names>
    static void ReleaseGone(Copies<Resource, Names>& copies);

    Copies<Mesh, MeshBuffers> _meshes;
    Copies<Texture, unsigned> _textures;
};

}  // namespace brickfall
