#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btRigidBody;

namespace brickfall {

class Collider;
class Component;
class GameObject;
class PhysicsWorld;
class Rigidbody;

// One collision object in the world: a rigid body with the colliders attached to it, or a
// single static or trigger collider. Owned by that component; leaves the world with it.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, Rigidbody& rigidbody);
    PhysicsBody(PhysicsWorld& world, Collider& collider);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // The body a Bullet object stands for; none for an object of Bullet's own (a query probe).
    static const PhysicsBody* Of(const btCollisionObject* object);

    btCollisionObject& object() const { return *_object; }
    btRigidBody* rigidBody() const;
    Rigidbody* rigidbodyComponent() const { return _rigidbody; }
    GameObject& gameObject() const;
    Transform& transform() const { return _transform; }
    bool inWorld() const { return _inWorld; }
    // The collider behind a child of the shape (0 for a single shape); nullptr once gone.
    Collider* ColliderAt(int childIndex) const;
    int colliderCount() const { return static_cast<int>(_colliders.size()); }
    // The attached body of a standalone trigger, if any.
    Rigidbody* triggerBody() const { return _triggerBody.Get(); }
    // The rigid body this object is or belongs to, if any.
    Rigidbody* attachedBody() const;
    glm::vec3 velocity() const;
    // The collision group of the body this object is or belongs to; 0 for none.
    int collisionGroup() const;
    bool isTrigger() const { return _isTrigger; }
    bool isDynamic() const { return _dynamic; }
    // Its place in the order its world's bodies were made.
    std::uint64_t sequence() const { return _sequence; }
    // How many ancestors the body's transform has, as of its last rebuild.
    int depth() const { return _depth; }

    // Rebuilds the shape from the colliders and (re)joins the world when it should be in it.
    void Rebuild();
    void LeaveWorld();
    // Pushes transform changes made by game code; pulls the simulated pose of dynamic bodies.
    // Inline: every step asks every body, and most hold one collider and did not move.
    void PushTransformIfChanged() {
        if (_childrenOffBody || _transform.version() != _syncedVersion) {
            PushChangedTransform();
        }
    }
    void PullTransform();
    // Re-enters the world so the broadphase sees a change of kind (kinematic, dynamic).
    void Reinsert();
    // Kinematic bodies travel to `pose` during the next step; dynamic ones jump there.
    void MoveTo(const btTransform& pose);
    // Jumps to `pose`, which its transform was just given, without the transform's read-back.
    void Place(const btTransform& pose);
    bool takeMoved() { return std::exchange(_moved, false); }

private:
    void BuildRigidBodyShape();
    void BuildColliderShape();
    // Whether the shape was made from exactly these colliders as they stand now.
    bool ShapeFits(const std::vector<Ref<Collider>>& colliders) const;
    void RememberShapeSources();
    void PlaceChildren();
    void PlaceChildren(const btTransform& bodyPose);
    btTransform ChildPose(const Collider& collider, const btTransform& bodyPose) const;
    // The body's transform moved, or (for a compound) perhaps one of its colliders did.
    void PushChangedTransform();
    void ApplyMaterial();
    void EnterWorld();
    // Where the body's transform (or a lone collider) puts the collision object.
    btTransform OwnPose() const;
    void Teleport();
    void Teleport(const btTransform& pose);
    void RememberVersions();

    PhysicsWorld& _world;
    Transform& _transform;
    std::uint64_t _sequence = 0;
    Rigidbody* _rigidbody = nullptr;
    Collider* _collider = nullptr;
    std::unique_ptr<btCollisionObject> _object;
    std::unique_ptr<btCollisionShape> _shape;
    std::vector<std::unique_ptr<btCollisionShape>> _childShapes;
    std::vector<Ref<Collider>> _colliders;
    std::vector<std::uint32_t> _colliderVersions;
    // What _shape was made from: each collider's shape version and world scale then.
    std::vector<std::pair<std::uint32_t, glm::vec3>> _shapeSources;
    bool _shapeMade = false;
    std::uint32_t _syncedVersion = 0;
    bool _inWorld = false;
    bool _isTrigger = false;
    bool _compound = false;
    // Some collider of the compound sits on another transform than the body's, so it can move
    // within the body; colliders on the body's own transform keep the place they were built
    // with (their centre, scaled as the shape was).
    bool _childrenOffBody = false;
    bool _moved = false;
    // The transform's version when the pending kinematic move was asked for.
    std::uint32_t _movedAtVersion = 0;
    bool _dynamic = false;  // as of entering the world; kind changes re-enter it
    int _depth = 0;
    Ref<Rigidbody> _triggerBody;
};

}  // namespace brickfall
