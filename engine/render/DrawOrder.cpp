/*
 * Sorts draw lists in place and cuts them into runs of neighbours that share a key. The camera
 * order puts opaque runs nearest first, then transparent draws farthest first; the shadow order
 * groups by mesh and mirroring alone. Runs are spans into the caller's vector, so it must outlive
 * them and stay unchanged while they are used.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"

namespace brickfall {
namespace {

auto ShapeKey(const MeshDraw* draw) {
    return std::make_tuple(draw->mesh, DrawOrder::Mirrored(*draw));
}

auto BatchKey(const MeshDraw* draw) {
    const Material& material = *draw->material;
    return std::make_tuple(draw->mesh, DrawOrder::Mirrored(*draw), material.mainTexture().get(),
                           material.mainTextureOffset().x, material.mainTextureOffset().y,
                           material.mainTextureScale().x, material.mainTextureScale().y,
                           material.lit(), draw->receiveShadows);
}

template <class Key>
std::vector<DrawOrder::Run> Runs(std::span<const MeshDraw* const> draws, Key key) {
    std::vector<DrawOrder::Run> runs;
    for (std::size_t first = 0; first < draws.size();) {
        std::size_t end = first + 1;
        while (end < draws.size() && key(draws[first]) == key(draws[end])) {
            ++end;
        }
        runs.push_back(draws.subspan(first, end - first));
        first = end;
    }
    return runs;
}

}  // namespace

// A scale of (-1, 1, 1) gives a negative determinant and reverses triangle winding; flipping two
// axes gives a positive one and does not count as mirrored.
bool DrawOrder::Mirrored(const MeshDraw& draw) {
    return glm::determinant(glm::mat3(draw.model)) < 0.0f;
}

std::vector<DrawOrder::Run> DrawOrder::ForCamera(std::vector<const MeshDraw*>& draws,
                                                 const glm::vec3& eye) {
    const auto distance = [&](const MeshDraw* draw) {
        return glm::distance(glm::vec3(draw->model[3]), eye);
    };
    const auto transparent =
        std::stable_partition(draws.begin(), draws.end(),
                              [](const MeshDraw* draw) { return !draw->material->transparent(); });
    // Within a batch the nearest comes first, so a run's first draw tells how near it is.
    std::stable_sort(draws.begin(), transparent, [&](const MeshDraw* a, const MeshDraw* b) {
        return std::make_tuple(BatchKey(a), distance(a)) <
               std::make_tuple(BatchKey(b), distance(b));
    });
    // Blending needs the farthest drawn first, so distance alone decides here and equal batches
    // may end up apart.
    std::stable_sort(transparent, draws.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        return distance(a) > distance(b);
    });
    const std::span<const MeshDraw* const> all(draws);
    const auto opaqueCount = static_cast<std::size_t>(transparent - draws.begin());
    std::vector<Run> runs = Runs(all.first(opaqueCount), BatchKey);
    // The sort above ordered batches by a key that starts with a pointer, which says nothing about
    // depth, so whole runs are now ordered by their nearest draw.
    std::stable_sort(runs.begin(), runs.end(),
                     [&](const Run& a, const Run& b) { return distance(a[0]) < distance(b[0]); });
    // Only neighbours join, which keeps the blend order: draws with keys A, B, A stay three runs.
    const std::vector<Run> blended = Runs(all.subspan(opaqueCount), BatchKey);
    runs.insert(runs.end(), blended.begin(), blended.end());
    return runs;
}

// Materials are not compared, so casters with different textures can share a run.
std::vector<DrawOrder::Run> DrawOrder::ForShadows(std::vector<const MeshDraw*>& casters) {
    std::stable_sort(casters.begin(), casters.end(), [](const MeshDraw* a, const MeshDraw* b) {
        return ShapeKey(a) < ShapeKey(b);
    });
    return Runs(casters, ShapeKey);
}

}  // namespace brickfall
