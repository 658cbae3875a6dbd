#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace brickfall {

class Collider;
class GameObject;
class Rigidbody;

// One point of contact as the receiving collider sees it: the normal points away from the
// other collider (towards the receiver), so a body resting on the ground sees y > 0.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What a collision callback receives, from the receiver's side.
struct Collision {
    Ref<Collider> collider;  // the other collider
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;  // the other's body, empty for a static collider
    std::vector<ContactPoint> contacts;
    // The receiver's velocity minus the other's.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace brickfall
