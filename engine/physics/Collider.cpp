/*
 * Passes changes in a collider on to the physics world and finds who hears its contacts. Each
 * setter goes through ShapeChanged, which raises the version and, for an active collider, marks it
 * and its body dirty. The enable, disable and destroy hooks mark the body too, so its shape
 * follows the colliders that belong to it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

// Gathers again only when the structure version has moved, so repeated calls in between cost one
// comparison. The returned list is refilled in place by the next gathering.
const std::vector<Collider::Listener>& Collider::listeners() const {
    const std::uint64_t version = engine().lifecycle().structureVersion();
    if (version == _listenersVersion) {
        return _listeners;
    }
    _listenersVersion = version;
    _listeners.clear();
    auto gather = [&](const GameObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            if (auto* hears = dynamic_cast<CollisionListener*>(behaviour)) {
                _listeners.push_back({Ref<Behaviour>(behaviour), hears});
            }
        }
    };
    gather(gameObject());
    const Rigidbody* body = attachedRigidbody();
    // A body on the collider's own object was covered above; a second pass would tell its
    // listeners twice.
    if (body && &body->gameObject() != &gameObject()) {
        gather(body->gameObject());
    }
    return _listeners;
}

void Collider::ShapeChanged() {
    // Counted even while inactive, so a change made then still shows once the collider returns.
    ++_shapeVersion;
    MarkForRebuild();
}

void Collider::MarkForRebuild() {
    // Before Awake the collider is not in the world yet; OnEnable marks it then.
    if (!isActiveAndEnabled()) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world.MarkDirty(*this);
    if (Rigidbody* body = attachedRigidbody()) {
        world.MarkDirty(*body);
    }
}

void Collider::OnEnable() {
    MarkForRebuild();
}

void Collider::OnDisable() {
    if (_standalone) {
        _standalone->LeaveWorld();
    }
    if (Rigidbody* body = attachedRigidbody()) {
        PhysicsWorld::Of(engine()).MarkDirty(*body);
    }
}

void Collider::OnDestroy() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world.ColliderDestroyed(*this);
    if (Rigidbody* body = attachedRigidbody()) {
        world.MarkDirty(*body);
    }
}

bool Collider::SeenBy(std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // Layer 3 passes under mask 8, as 8 >> 3 leaves the lowest bit set.
    return isActiveAndEnabled() && ((layerMask >> gameObject().layer()) & 1u) &&
           (triggers == QueryTriggerInteraction::Collide || !isTrigger());
}

}  // namespace brickfall
