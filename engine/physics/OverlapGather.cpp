/*
 * Receives contact points from a Bullet query and gathers the colliders behind them, filtered by
 * layer mask and trigger rule. TakeFound then moves the list out.
 */
#include "engine/physics/OverlapGather.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

OverlapGather::OverlapGather(const btCollisionObject& probe, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers)
    : _probe(probe), _layerMask(layerMask), _triggers(triggers) {}

btScalar OverlapGather::addSingleResult(btManifoldPoint& point,
                                        const btCollisionObjectWrapper* wrap0, int, int index0,
                                        const btCollisionObjectWrapper* wrap1, int, int index1) {
    // The probe may come as either object, so the other side's wrapper and child index must be
    // picked together.
    const bool probeFirst = wrap0->getCollisionObject() == &_probe;
    const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
    const PhysicsBody* body = PhysicsBody::Of(other->getCollisionObject());
    Collider* collider = body ? body->ColliderAt(probeFirst ? index1 : index0) : nullptr;
    // Zero distance counts as touching. Several points can name one collider, hence the search
    // before adding.
    if (point.getDistance() <= 0.0f && collider && collider->SeenBy(_layerMask, _triggers) &&
        std::find(_found.begin(), _found.end(), collider) == _found.end()) {
        _found.push_back(collider);
    }
    return 0.0f;
}

}  // namespace brickfall
