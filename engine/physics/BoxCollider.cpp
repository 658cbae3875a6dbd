/*
 * Builds a Bullet box from the size times the world scale; absolute values and a floor keep
 * mirrored or flat boxes valid.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace brickfall {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 halfExtents =
        glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(kSmallestExtent));
    auto shape = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // The margin shrinks with thin boxes: a smallest half extent of 0.02 gives 0.01 instead of
    // 0.04.
    shape->setMargin(
        std::min(0.04f, std::min({halfExtents.x, halfExtents.y, halfExtents.z}) * 0.5f));
    return shape;
}

}  // namespace brickfall
