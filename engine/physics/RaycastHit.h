#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace brickfall {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
};

// Whether queries see trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Every accepted hit in the order Bullet finds them, or only the nearest: racers ask for the
// ground below them each step, and the track under a ray is many pieces deep.
enum class RayHits { Every, Nearest };

}  // namespace brickfall
