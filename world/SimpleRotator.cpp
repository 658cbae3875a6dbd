/*
 * Scales the turn by frame time, so its speed doesn't depend on frame rate.
 */
#include "world/SimpleRotator.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace brickfall {

void SimpleRotator::Update() {
    transform().Rotate(rotationPerAxis * engine().time().deltaTime(), Space::World);
}

}  // namespace brickfall
