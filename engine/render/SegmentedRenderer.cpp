/*
 * Emits one draw for each segment with a live bone and a mesh, applying offset first, then the
 * bone's matrix.
 */
#include "engine/render/SegmentedRenderer.h"

namespace brickfall {

void SegmentedRenderer::CollectDraws(std::vector<MeshDraw>& draws) const {
    for (const Segment& segment : _segments) {
        if (const Transform* bone = segment.bone.Get(); bone && segment.mesh) {
            draws.push_back(DrawOf(*segment.mesh, bone->localToWorldMatrix() * segment.offset));
        }
    }
}

}  // namespace brickfall
