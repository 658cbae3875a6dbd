/*
 * Turns a radius, a height and an axis into a Bullet capsule. Each setter reports a shape change,
 * and CreateShape takes absolute values, so a mirrored object gets the same capsule as an
 * unmirrored one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace brickfall {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 size = glm::abs(scale);
    const int along = static_cast<int>(_direction);
    // The two other axes, wrapping round: along Z (2) they are 0 and 1. The cross-section has to
    // be round, so the larger scale wins.
    const float across = std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    const float radius = std::max(std::abs(_radius) * across, kSmallestExtent);
    // The height includes the caps; a capsule shorter than its width is a sphere.
    const float cylinder = std::max(0.0f, std::abs(_height) * size[along] - 2.0f * radius);
    switch (_direction) {
        case X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace brickfall
