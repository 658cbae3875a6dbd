/*
 * Keeps one Bullet collision object in step with its transform and colliders. Rebuild takes the
 * object out of the world, makes or reuses its shape, sets its pose and puts it back if its
 * component is active. Between rebuilds, poses flow both ways: pushes carry transform changes to
 * Bullet, and pulls write the simulated pose back. Transform versions tell the two apart, so every
 * path that brings both sides into agreement must end by remembering the versions.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

btTransform PoseOf(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

// A collider's own pose: its transform moved by its centre.
btTransform ColliderPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return ToBullet(transform.TransformPoint(collider.center()), transform.rotation());
}

}  // namespace

// Relies on both constructors storing the body in the user pointer; an object without one gives
// null.
const PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsBody*>(object->getUserPointer()) : nullptr;
}

PhysicsBody::PhysicsBody(PhysicsWorld& world, Rigidbody& rigidbody)
    : _world(world),
      _transform(rigidbody.transform()),
      _rigidbody(&rigidbody),
      _shape(std::make_unique<btEmptyShape>()) {
    // The empty shape stands in until the first Rebuild. With no motion state, poses pass through
    // the world transform that this class sets and reads.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, _shape.get());
    _object = std::make_unique<btRigidBody>(info);
    _object->setUserPointer(this);
    _sequence = _world.Register(*this);
}

PhysicsBody::PhysicsBody(PhysicsWorld& world, Collider& collider)
    : _world(world),
      _transform(collider.transform()),
      _collider(&collider),
      _object(std::make_unique<btCollisionObject>()) {
    _object->setUserPointer(this);
    _sequence = _world.Register(*this);
}

PhysicsBody::~PhysicsBody() {
    // Must come before the members go, since the world refers to the collision object while the
    // body is in it.
    LeaveWorld();
    _world.Unregister(*this);
}

btRigidBody* PhysicsBody::rigidBody() const {
    return _rigidbody ? static_cast<btRigidBody*>(_object.get()) : nullptr;
}

GameObject& PhysicsBody::gameObject() const {
    return _transform.gameObject();
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    // Bullet gives -1 for a shape that is not a compound, which maps to the first collider.
    const std::size_t index = childIndex < 0 ? 0 : static_cast<std::size_t>(childIndex);
    return index < _colliders.size() ? _colliders[index].Get() : nullptr;
}

Rigidbody* PhysicsBody::attachedBody() const {
    return _rigidbody ? _rigidbody : triggerBody();
}

int PhysicsBody::collisionGroup() const {
    const Rigidbody* body = attachedBody();
    return body ? body->collisionGroup() : 0;
}

glm::vec3 PhysicsBody::velocity() const {
    const Rigidbody* body = attachedBody();
    return body ? body->velocity() : glm::vec3(0.0f);
}

void PhysicsBody::Rebuild() {
    // Shape and flags are changed outside the world, and entering again makes it take in the new
    // bounds.
    LeaveWorld();
    // A root object has depth 0, a grandchild 2.
    _depth = 0;
    for (const Transform* node = _transform.parent(); node; node = node->parent()) {
        ++_depth;
    }
    if (_rigidbody) {
        BuildRigidBodyShape();
    } else {
        BuildColliderShape();
    }
}

void PhysicsBody::BuildRigidBodyShape() {
    std::vector<Ref<Collider>> colliders;
    for (Collider* collider : _rigidbody->GetComponentsInChildren<Collider>()) {
        // Triggers get an object of their own, and colliders attached to another body belong to
        // that body's shape.
        if (collider->isActiveAndEnabled() && !collider->isTrigger() &&
            collider->attachedRigidbody() == _rigidbody) {
            colliders.emplace_back(collider);
        }
    }
    if (!ShapeFits(colliders)) {
        _colliders = std::move(colliders);
        _childShapes.clear();
        const Collider* only = _colliders.size() == 1 ? _colliders.front().Get() : nullptr;
        // A lone collider centred on the body's own transform needs no compound. No colliders at
        // all also takes the compound path, giving one without children.
        _compound =
            !(only && &only->transform() == &_transform && only->center() == glm::vec3(0.0f));
        if (_compound) {
            auto compound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(_colliders.size()));
            for (const Ref<Collider>& collider : _colliders) {
                _childShapes.push_back(collider->CreateShape(collider->transform().lossyScale()));
                // Added at identity because PlaceChildren sets the real poses below. That call
                // also runs when the shape is reused, as colliders may have moved.
                compound->addChildShape(btTransform::getIdentity(), _childShapes.back().get());
            }
            _shape = std::move(compound);
        } else {
            _shape = only->CreateShape(_transform.lossyScale());
        }
        _object->setCollisionShape(_shape.get());
        RememberShapeSources();
    }
    // Decides whether later pushes must look at each collider's transform as well as the body's.
    _childrenOffBody = _compound && std::any_of(_colliders.begin(), _colliders.end(),
                                                [&](const Ref<Collider>& collider) {
                                                    return &collider->transform() != &_transform;
                                                });
    if (_compound) {
        PlaceChildren();
    }
    ApplyMaterial();
    _rigidbody->ApplySettings();
    Teleport();
    if (_rigidbody->isActiveAndEnabled()) {
        EnterWorld();
    }
}

void PhysicsBody::BuildColliderShape() {
    // Filled before ShapeFits, which then gets this same list and compares just the versions and
    // scales.
    _colliders.assign(1, Ref<Collider>(_collider));
    _compound = false;
    _childrenOffBody = false;
    _isTrigger = _collider->isTrigger();
    _triggerBody = _isTrigger ? _collider->attachedRigidbody() : nullptr;
    if (!ShapeFits(_colliders)) {
        _shape = _collider->CreateShape(_transform.lossyScale());
        _object->setCollisionShape(_shape.get());
        RememberShapeSources();
    }
    // Built from scratch on each rebuild, so a collider that stops being a trigger loses the
    // no-response flag.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (_isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger must keep seeing bodies that fall asleep inside it.
        _object->setActivationState(DISABLE_DEACTIVATION);
    }
    _object->setCollisionFlags(flags);
    ApplyMaterial();
    Teleport();
    if (_collider->isActiveAndEnabled()) {
        EnterWorld();
    }
}

bool PhysicsBody::ShapeFits(const std::vector<Ref<Collider>>& colliders) const {
    // The order of colliders matters too, because child indices map to positions in this list.
    if (!_shapeMade || colliders.size() != _shapeSources.size() ||
        (&colliders != &_colliders && colliders != _colliders)) {
        return false;
    }
    for (std::size_t index = 0; index < colliders.size(); ++index) {
        const Collider& collider = *colliders[index];
        if (_shapeSources[index] !=
            std::pair(collider.shapeVersion(), collider.transform().lossyScale())) {
            return false;
        }
    }
    return true;
}

void PhysicsBody::RememberShapeSources() {
    _shapeMade = true;
    _shapeSources.clear();
    for (const Ref<Collider>& collider : _colliders) {
        _shapeSources.emplace_back(collider->shapeVersion(), collider->transform().lossyScale());
    }
}

void PhysicsBody::PlaceChildren() {
    PlaceChildren(PoseOf(_transform));
}

void PhysicsBody::PlaceChildren(const btTransform& bodyPose) {
    auto* compound = static_cast<btCompoundShape*>(_shape.get());
    // Children are stored relative to the body: with no rotation, a body at x = 10 and a collider
    // at x = 12 give an offset of 2.
    const btTransform toBody = bodyPose.inverse();
    for (std::size_t index = 0; index < _colliders.size(); ++index) {
        // A destroyed collider is skipped but keeps its slot, so the indices after it still match.
        if (const Collider* collider = _colliders[index].Get()) {
            compound->updateChildTransform(static_cast<int>(index),
                                           toBody * ChildPose(*collider, bodyPose), false);
        }
    }
    // The updates above pass false to put off this work, which is then done once for all children.
    compound->recalculateLocalAabb();
}

// A collider on the body's own transform turns with the body: its basis is the body's,
// made from the same rotation, so only its centre is worked out.
btTransform PhysicsBody::ChildPose(const Collider& collider, const btTransform& bodyPose) const {
    if (&collider.transform() != &_transform) {
        return ColliderPose(collider);
    }
    return btTransform(bodyPose.getBasis(), ToBullet(_transform.TransformPoint(collider.center())));
}

void PhysicsBody::ApplyMaterial() {
    // Bullet holds one friction and one restitution per object, so the first collider speaks for
    // the whole compound.
    const Collider* first = _colliders.empty() ? nullptr : _colliders.front().Get();
    const PhysicsMaterial material = first ? first->material() : PhysicsMaterial{};
    _object->setFriction(material.friction);
    _object->setRestitution(material.bounciness);
}

void PhysicsBody::EnterWorld() {
    if (_inWorld) {
        return;
    }
    // Settled again on each entry, which is how Reinsert picks up a change between kinematic and
    // dynamic.
    _dynamic = _rigidbody && !_rigidbody->isKinematic();
    _world.AddToWorld(*this);
    _inWorld = true;
    if (isDynamic()) {
        _object->activate(true);
    }
}

void PhysicsBody::LeaveWorld() {
    if (_inWorld) {
        _world.RemoveFromWorld(*this);
        _inWorld = false;
    }
}

void PhysicsBody::Reinsert() {
    if (_inWorld) {
        LeaveWorld();
        EnterWorld();
    }
}

btTransform PhysicsBody::OwnPose() const {
    return _rigidbody ? PoseOf(_transform) : ColliderPose(*_collider);
}

void PhysicsBody::Teleport() {
    Teleport(OwnPose());
}

void PhysicsBody::Teleport(const btTransform& pose) {
    _object->setWorldTransform(pose);
    // Setting both poses keeps a kinematic body from gaining velocity from the jump, as Bullet
    // derives it from their difference.
    _object->setInterpolationWorldTransform(pose);
    if (_inWorld) {
        // The world's updateAabbs skips static objects, so their bounds must be refreshed here.
        _world.native().updateSingleAabb(_object.get());
        _object->activate();
    }
    RememberVersions();
}

void PhysicsBody::RememberVersions() {
    _syncedVersion = _transform.version();
    if (!_childrenOffBody) {
        return;
    }
    _colliderVersions.resize(_colliders.size());
    for (std::size_t index = 0; index < _colliders.size(); ++index) {
        const Collider* collider = _colliders[index].Get();
        // The 0 for a destroyed collider is just a filler, since the push skips it.
        _colliderVersions[index] = collider ? collider->transform().version() : 0;
    }
}

void PhysicsBody::PushChangedTransform() {
    // If the last sync was at version 6 and a move was asked for at 7, a transform still at 7
    // leaves the move standing; a later write making it 8 places the body there instead.
    if (_transform.version() != _syncedVersion) {
        // A kinematic move asked for since the transform last changed is the newer word: the
        // transform only went along with a moving ancestor, and the step sweeps the body to
        // where it was sent instead of putting it back where it was carried.
        if (_moved && _transform.version() == _movedAtVersion) {
            RememberVersions();
            if (_childrenOffBody) {
                // Measured from the transform, not the collision object, which already holds the
                // target pose.
                PlaceChildren();
            }
            return;
        }
        Place(OwnPose());
        return;
    }
    if (!_childrenOffBody) {
        return;
    }
    for (std::size_t index = 0; index < _colliders.size(); ++index) {
        const Collider* collider = _colliders[index].Get();
        if (collider && collider->transform().version() != _colliderVersions[index]) {
            // One moved collider is enough to place them all, so the search stops here.
            PlaceChildren();
            RememberVersions();
            return;
        }
    }
}

void PhysicsBody::Place(const btTransform& pose) {
    Teleport(pose);
    if (_childrenOffBody) {
        PlaceChildren(pose);
    }
}

void PhysicsBody::MoveTo(const btTransform& pose) {
    _object->setWorldTransform(pose);
    _object->activate();
    // Needs a body made from a Rigidbody. A dynamic one jumps, and its transform is written at
    // once so game code reads the new pose.
    if (!_rigidbody->isKinematic()) {
        _object->setInterpolationWorldTransform(pose);
        PullTransform();
        return;
    }
    // The interpolation pose stays behind on purpose: 0.1 units of travel in a 0.02 second step
    // gives 5 units per second.
    _moved = true;  // the step derives the kinematic velocity from this move
    _movedAtVersion = _transform.version();
    _world.KinematicMoved(*_rigidbody);
}

void PhysicsBody::PullTransform() {
    const btTransform& pose = _object->getWorldTransform();
    _transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Without this, the next push would take this write for a change by game code and teleport the
    // body.
    RememberVersions();
}

}  // namespace brickfall
