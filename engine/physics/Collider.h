#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;

namespace brickfall {

class CollisionListener;
class PhysicsBody;
class Rigidbody;

// A collision volume. Colliders on a rigid body's object and its descendants form that
// body's shape; colliders with no body above them are static. Triggers never push: they
// report overlaps. Shape changes take effect at the next physics step or query.
class Collider : public Behaviour {
public:
    // Thinner shapes would be swallowed by the collision margin.
    static constexpr float kSmallestExtent = 0.001f;

    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Whether a query with this layer mask and trigger rule sees this collider.
    bool SeenBy(std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const PhysicsMaterial& material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    // The nearest rigid body on this object or above it, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // A behaviour that hears about this collider's contacts, and its listening side (the same
    // object, cast once when the list is gathered: every step tells every touching racer).
    struct Listener {
        Ref<Behaviour> behaviour;
        CollisionListener* hears = nullptr;
    };
    // The contact listeners on the collider's object and on its rigid body's object.
    const std::vector<Listener>& listeners() const;

    // The fields every collider shares, for the Describe of each shape.
    template <class T>
    static void DescribeCollider(TypeBuilder<T>& type) {
        type.Field("isTrigger", &Collider::_isTrigger)
            .Field("center", &Collider::_center)
            .Field("material", &Collider::_material);
    }

    // The shape in this collider's own axes, with `scale` (the world scale) applied.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Grows with every change of size, placement, material or kind, so a body rebuilt after
    // a spell out of the world keeps the shapes that still fit.
    std::uint32_t shapeVersion() const { return _shapeVersion; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Call after any change of size or placement.
    void ShapeChanged();
    // The collider's body or standalone object is built again at the next step.
    void MarkForRebuild();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsMaterial _material;
    std::uint32_t _shapeVersion = 0;
    // Set while this collider is its own collision object (static, or a trigger).
    std::unique_ptr<PhysicsBody> _standalone;
    mutable std::vector<Listener> _listeners;
    mutable std::uint64_t _listenersVersion = ~std::uint64_t{0};
};

}  // namespace brickfall
