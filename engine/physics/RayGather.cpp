#include "engine/physics/RayGather.h"

#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

int ChildIndexOf(const btCollisionWorld::LocalRayResult& result) {
    return result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
}

}  // namespace

RayGather::RayGather(const btVector3& from, const btVector3& to, float length,
                     std::uint32_t layerMask, QueryTriggerInteraction triggers, RayHits wanted)
    : _from(from),
      _to(to),
      _length(length),
      _layerMask(layerMask),
      _triggers(triggers),
      _wanted(wanted) {}

// An object none of whose colliders the ray may hit is not tested at all: a racer's probe of
// the ground starts inside its own limbs.
bool RayGather::needsCollision(btBroadphaseProxy* proxy) const {
    if (!RayResultCallback::needsCollision(proxy)) {
        return false;
    }
    const PhysicsBody* body =
        PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    for (int child = 0; body && child < body->colliderCount(); ++child) {
        const Collider* collider = body->ColliderAt(child);
        if (collider && collider->SeenBy(_layerMask, _triggers)) {
            return true;
        }
    }
    return false;
}

btScalar RayGather::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) {
    const PhysicsBody* body = PhysicsBody::Of(result.m_collisionObject);
    Collider* collider = body ? body->ColliderAt(ChildIndexOf(result)) : nullptr;
    if (!collider || !collider->SeenBy(_layerMask, _triggers)) {
        return m_closestHitFraction;
    }
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = ToGlm(_from.lerp(_to, result.m_hitFraction));
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = result.m_hitFraction * _length;
    hit.collider = collider;
    m_collisionObject = result.m_collisionObject;
    if (_wanted == RayHits::Every) {
        _hits.push_back(hit);
        return m_closestHitFraction;  // keep looking: we want every hit
    }
    // Bullet offers only hits nearer than the fraction returned, so it skips testing what lies
    // beyond; the first of equally near hits stays, as a sort of all kept it.
    if (_hits.empty() || hit.distance < _hits.front().distance) {
        _hits.assign(1, hit);
        m_closestHitFraction = result.m_hitFraction;
    }
    return m_closestHitFraction;
}

}  // namespace brickfall
