/*
 * Builds a Bullet sphere from the radius and the world scale. A radius of 0.5 at scale (1, -3, 2)
 * gives 1.5, and kSmallestExtent is the lower limit.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace brickfall {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 size = glm::abs(scale);
    const float radius =
        std::max(std::abs(_radius) * std::max({size.x, size.y, size.z}), kSmallestExtent);
    return std::make_unique<btSphereShape>(radius);
}

}  // namespace brickfall
