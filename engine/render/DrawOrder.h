#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshDraw.h"

namespace brickfall {

// The order the renderer draws a camera's meshes in, as runs that each make one instanced
// call: opaque runs first, the nearest first, so that the software GPU's depth test rejects
// what they hide before shading it; then transparent draws farthest first, so each blends
// over what lies behind it. A run holds neighbours that agree on everything but colour and
// pose (mesh, winding, texture, lighting, shadows).
class DrawOrder {
public:
    using Run = std::span<const MeshDraw* const>;

    // Sorts `draws` and returns its runs in drawing order; the runs point into `draws`.
    static std::vector<Run> ForCamera(std::vector<const MeshDraw*>& draws, const glm::vec3& eye);
    // Shadow casters, grouped by mesh and winding only: the depth pass draws shape alone.
    static std::vector<Run> ForShadows(std::vector<const MeshDraw*>& casters);

    // A mirroring pose turns a mesh's winding around.
    static bool Mirrored(const MeshDraw& draw);
};

}  // namespace brickfall
