/*
 * Adds velocity times the layer-scaled frame time to the position.
 */
#include "framework/update/LinearMover.h"

#include "engine/core/Transform.h"

namespace brickfall {

void LinearMover::OnUpdate(float deltaTime) {
    transform().SetPosition(transform().position() + velocity * deltaTime);
}

}  // namespace brickfall
