/*
 * Mixes two poses by weight, 0 giving `from` and 1 giving `to`, with slerp taking the shorter way
 * round between rotations.
 */
#include "engine/anim/TransformPose.h"

namespace brickfall {

TransformPose TransformPose::Blend(const TransformPose& from, const TransformPose& to,
                                   float weight) {
    return {glm::mix(from.position, to.position, weight),
            glm::slerp(from.rotation, to.rotation, weight), glm::mix(from.scale, to.scale, weight)};
}

}  // namespace brickfall
