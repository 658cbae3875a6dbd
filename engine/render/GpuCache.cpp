/*
 * Keeps one GL copy per mesh or texture, keyed by its address. Both lookups go through Refresh,
 * which uploads only when the stored revision differs from the resource's. ReleaseGone sweeps out
 * entries whose weak owner has expired, and the destructor frees the rest.
 */
#include "engine/render/GpuCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace brickfall {

GpuCache::~GpuCache() {
    for (auto& [resource, copy] : _meshes) {
        GpuUpload::Release(copy.names);
    }
    for (auto& [resource, copy] : _textures) {
        GpuUpload::Release(copy.names);
    }
}

unsigned GpuCache::VertexArray(const Mesh& mesh) {
    return Refresh(_meshes, mesh).vertexArray;
}

unsigned GpuCache::TextureName(const Texture& texture) {
    return Refresh(_textures, texture);
}

void GpuCache::ReleaseGone() {
    ReleaseGone(_meshes);
    ReleaseGone(_textures);
}

template <class Resource, class Names>
const Names& GpuCache::Refresh(Copies<Resource, Names>& copies, const Resource& resource) {
    // An existing entry is left untouched, so its GL names survive; a new one starts at revision
    // 0.
    auto [found, added] = copies.try_emplace(&resource);
    Copy<Resource, Names>& copy = found->second;
    if (!added && copy.owner.expired()) {
        // The old resource's GL objects are reused for the newcomer, refilled below.
        copy.revision = 0;
    }
    // A mesh counts its revisions from 1, so 0 marks a copy that still needs an owner and an
    // upload.
    if (copy.revision == 0) {
        copy.owner = resource.weak_from_this();
    }
    if (copy.revision != resource.revision()) {
        GpuUpload::Upload(resource, copy.names);
        copy.revision = resource.revision();
    }
    return copy.names;
}

template <class Resource, class Names>
void GpuCache::ReleaseGone(Copies<Resource, Names>& copies) {
    for (auto entry = copies.begin(); entry != copies.end();) {
        if (entry->second.owner.expired()) {
            GpuUpload::Release(entry->second.names);
            // erase returns the next entry, as the erased iterator is no longer valid.
            entry = copies.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace brickfall
