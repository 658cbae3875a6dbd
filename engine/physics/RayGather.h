#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/RaycastHit.h"

namespace brickfall {

// Collects what a ray from `from` to `to` hits among the colliders a query with this layer
// mask and trigger rule sees: every hit in the order Bullet finds them, or only the nearest.
class RayGather final : public btCollisionWorld::RayResultCallback {
public:
    RayGather(const btVector3& from, const btVector3& to, float length, std::uint32_t layerMask,
              QueryTriggerInteraction triggers, RayHits wanted);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override;

    std::vector<RaycastHit> TakeHits() { return std::move(_hits); }

private:
    btVector3 _from;
    btVector3 _to;
    float _length;
    std::uint32_t _layerMask;
    QueryTriggerInteraction _triggers;
    RayHits _wanted;
    std::vector<RaycastHit> _hits;
};

}  // namespace brickfall
