/*
 * Copies the target's position plus the offset; without a target the object stays put.
 */
#include "framework/update/TransformFollower.h"

namespace brickfall {

void TransformFollower::OnUpdate(float /*deltaTime*/) {
    if (const Transform* followed = target.Get()) {
        transform().SetPosition(followed->position() + offset);
    }
}

}  // namespace brickfall
