#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/RaycastHit.h"

namespace brickfall {

class Collider;

// Collects, once each, the colliders a probe object touches or overlaps among those a query
// with this layer mask and trigger rule sees.
class OverlapGather final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapGather(const btCollisionObject& probe, std::uint32_t layerMask,
                  QueryTriggerInteraction triggers);

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0,
                             int part0, int index0, const btCollisionObjectWrapper* wrap1,
                             int part1, int index1) override;

    std::vector<Collider*> TakeFound() { return std::move(_found); }

private:
    const btCollisionObject& _probe;
    std::uint32_t _layerMask;
    QueryTriggerInteraction _triggers;
    std::vector<Collider*> _found;
};

}  // namespace brickfall
