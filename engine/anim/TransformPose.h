#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace brickfall {

// Which parts of a transform an animation writes.
enum TransformChannel : std::uint8_t {
    kPositionChannel = 1,
    kRotationChannel = 2,
    kScaleChannel = 4,
};

// A local position, rotation and scale, as clips sample them.
struct TransformPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static TransformPose Blend(const TransformPose& from, const TransformPose& to, float weight);
};

// One pose per animated transform, in the controller's target order.
using Pose = std::vector<TransformPose>;

}  // namespace brickfall
