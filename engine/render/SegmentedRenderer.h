#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace brickfall {

class Mesh;

// A body made of rigid pieces, each riding on a bone (any transform, typically a ragdoll
// limb), all with this renderer's material.
class SegmentedRenderer final : public MeshRenderer {
public:
    struct Segment {
        Ref<Transform> bone;
        std::shared_ptr<const Mesh> mesh;
        // The piece's pose in the bone's space.
        glm::mat4 offset{1.0f};
    };

    void AddSegment(Segment segment) { _segments.push_back(std::move(segment)); }
    const std::vector<Segment>& segments() const { return _segments; }
    void ClearSegments() { _segments.clear(); }

    // Segments whose bone is gone are skipped.
    void CollectDraws(std::vector<MeshDraw>& draws) const override;

private:
    std::vector<Segment> _segments;
};

}  // namespace brickfall
