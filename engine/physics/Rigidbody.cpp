/*
 * Holds a body's settings and carries them over to the Bullet body reached through _body. Setters
 * such as SetMass store a field and call ApplySettings, which pushes the whole set again; a change
 * of kind or collision group also reinserts the body into the world. Velocities and forces go
 * through Pushable, which turns kinematic bodies away, while the Move methods end in MoveBodyTo.
 * As long as native() is null, settings are only stored, forces are dropped, and poses are read
 * from and written to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace brickfall {
namespace {

// Gives Bullet's per-axis factors, 0 for a frozen axis and 1 for a free one: FreezePositionY alone
// yields (1, 0, 1) for the linear axes.
btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return btVector3((constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
                     (constraints & z) ? 0.0f : 1.0f);
}

void MarkCollidersDirty(Rigidbody& body) {
    PhysicsWorld& world = PhysicsWorld::Of(body.engine());
    for (Collider* collider : body.GetComponentsInChildren<Collider>(true)) {
        world.MarkDirty(*collider);
    }
}

}  // namespace

// Defined here, where PhysicsBody is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

btRigidBody* Rigidbody::native() const {
    return _body ? _body->rigidBody() : nullptr;
}

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    // Disabling only takes the body out of the world, so enabling again reuses the one already
    // made.
    if (!_body) {
        _body = std::make_unique<PhysicsBody>(world, *this);
    }
    world.MarkDirty(*this);
    MarkCollidersDirty(*this);
}

void Rigidbody::OnDisable() {
    if (_body) {
        _body->LeaveWorld();
    }
}

void Rigidbody::OnDestroy() {
    MarkCollidersDirty(*this);
}

void Rigidbody::ApplySettings() {
    btRigidBody* body = native();
    if (!body) {
        return;
    }
    if (_isKinematic) {
        // With zero mass Bullet gives the body no inverse mass, so forces cannot move it. The call
        // also sets the static flag, which is why the collision flags are worked out afterwards.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        body->setMassProps(_mass, inertia);
    }
    // A kinematic body that only ever follows its transform is filed with the static ones,
    // so it costs nothing per step; one moved through the physics needs per-step velocity.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!_movedByPhysics) {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    body->setFlags(_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Must follow setMassProps, as Bullet multiplies this acceleration by the current mass. The
    // flag set above keeps the world from replacing it with its own gravity when the body is
    // added.
    body->setGravity(_useGravity ? PhysicsWorld::Of(engine()).native().getGravity()
                                 : btVector3(0, 0, 0));
    body->setLinearFactor(Factors(_constraints, FreezePositionX, FreezePositionY, FreezePositionZ));
    body->setAngularFactor(
        Factors(_constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    // Sweep once a step moves the body by half its thinnest side.
    btVector3 aabbMin;
    btVector3 aabbMax;
    // Measured without rotation, since a turned body would have a larger box. A box of 2 x 0.4 x 1
    // has a smallest side of 0.4, giving a motion threshold of 0.2 and a swept radius of 0.08; a
    // threshold of 0 turns the sweep off.
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = aabbMax - aabbMin;
    const float smallest = extent[extent.minAxis()];
    body->setCcdMotionThreshold(_continuousCollision ? smallest * 0.5f : 0.0f);
    body->setCcdSweptSphereRadius(_continuousCollision ? smallest * 0.2f : 0.0f);
}

void Rigidbody::SetMass(float mass) {
    // A mass of 0 would make Bullet treat a dynamic body as static, so zero and negative values
    // become 1e-7.
    _mass = std::max(mass, 1e-7f);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    ApplySettings();
    if (_body) {
        _body->Reinsert();  // the broadphase sorts bodies by kind
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    ApplySettings();
    if (btRigidBody* body = native()) {
        // The factors are already the new ones here. They only limit later forces, so speed along
        // a newly frozen axis has to be removed by hand: (3, 2, 1) with FreezePositionY becomes
        // (3, 0, 1).
        body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    }
}

void Rigidbody::SetCollisionGroup(int group) {
    _collisionGroup = group;
    if (_body) {
        _body->Reinsert();  // pairs already found are judged again
    }
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    _continuousCollision = continuous;
    ApplySettings();
}

glm::vec3 Rigidbody::Unfrozen(const glm::vec3& value, bool angular) const {
    const btVector3 factors =
        angular ? Factors(_constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ)
                : Factors(_constraints, FreezePositionX, FreezePositionY, FreezePositionZ);
    return value * ToGlm(factors);
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* body = native();
    return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    SetMotion(velocity, false);
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = native();
    return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    SetMotion(angularVelocity, true);
}

btRigidBody* Rigidbody::Pushable() {
    btRigidBody* body = native();
    if (!body || _isKinematic) {
        return nullptr;  // kinematic bodies move by their transform or MovePosition
    }
    // Bullet does not move a sleeping body, so a force or velocity given to one would otherwise
    // have no visible effect.
    body->activate();
    return body;
}

void Rigidbody::SetMotion(const glm::vec3& value, bool angular) {
    btRigidBody* body = Pushable();
    if (!body) {
        return;
    }
    const btVector3 allowed = ToBullet(Unfrozen(value, angular));
    if (angular) {
        body->setAngularVelocity(allowed);
    } else {
        body->setLinearVelocity(allowed);
    }
}

glm::vec3 Rigidbody::position() const {
    const btRigidBody* body = native();
    return body ? ToGlm(body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    const btRigidBody* body = native();
    return body ? ToGlm(body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = Pushable();
    if (!body) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's later division by it: an acceleration of 3
            // on a mass of 2 is applied as a force of 6.
            body->applyCentralForce(ToBullet(force * _mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so the frozen axes are masked here.
            body->setLinearVelocity(body->getLinearVelocity() + ToBullet(Unfrozen(force, false)));
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = Pushable();
    if (!body) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(ToBullet(torque));
            break;
        case ForceMode::Acceleration: {
            // Torque = inertia x angular acceleration, in the body's principal axes.
            const btMatrix3x3& basis = body->getWorldTransform().getBasis();
            // The transposed rotation takes the world vector into body axes, where inertia is one
            // number per axis and multiplies component by component. With inertia (2, 4, 4) and no
            // rotation, (1, 1, 0) becomes a torque of (2, 4, 0), which is then turned back to
            // world axes.
            const btVector3 local =
                (basis.transpose() * ToBullet(torque)) * body->getLocalInertia();
            body->applyTorque(basis * local);
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(ToBullet(torque));
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + ToBullet(Unfrozen(torque, true)));
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    btRigidBody* body = native();
    if (!body) {
        transform().SetPosition(position);
        return;
    }
    // Starts from the body's current pose so that its rotation is kept; MoveRotation keeps the
    // position in the same way.
    btTransform pose = body->getWorldTransform();
    pose.setOrigin(ToBullet(position));
    MoveBodyTo(pose);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    btRigidBody* body = native();
    if (!body) {
        transform().SetRotation(rotation);
        return;
    }
    btTransform pose = body->getWorldTransform();
    pose.setRotation(ToBullet(rotation));
    MoveBodyTo(pose);
}

void Rigidbody::MovePositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (!native()) {
        transform().SetPositionAndRotation(position, rotation);
        return;
    }
    MoveBodyTo(ToBullet(position, rotation));
}

void Rigidbody::PlaceAtRest(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    if (!_body) {
        return;
    }
    _body->Place(ToBullet(position, rotation));
    // Clearing goes through SetMotion, so a dynamic body is also woken by being placed.
    if (!_isKinematic) {  // a kinematic body has no velocity of its own to clear
        SetVelocity(glm::vec3(0.0f));
        SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Rigidbody::MoveBodyTo(const btTransform& pose) {
    // The first such move of a kinematic body takes it out of the static kind, and it must be
    // reinserted to be filed anew. Later moves skip this cost. Callers have checked native(), so
    // _body is not null here.
    if (_isKinematic && !_movedByPhysics) {
        _movedByPhysics = true;
        ApplySettings();
        _body->Reinsert();
    }
    _body->MoveTo(pose);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = native();
    return body && !body->isActive();
}

void Rigidbody::ResetMotion() {
    btRigidBody* body = native();
    if (!body) {
        return;
    }
    // Written straight to the Bullet body, because SetVelocity would skip a kinematic one.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    // As a body just made: active, with no time yet towards falling asleep.
    if (body->getActivationState() != DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
    body->setDeactivationTime(0);
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = native()) {
        // Cleared first so that the body does not carry on at its old speed when something wakes
        // it.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = native()) {
        // Passing true wakes the body even if it is kinematic, which a plain activate() would
        // ignore.
        body->activate(true);
    }
}

}  // namespace brickfall
