/*
 * Records joint settings and tells the physics world when they call for a new connection. Setters
 * go through Changed, while enabling and disabling reach the world directly.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // The old rest pose was measured against the previous body.
    _restFrame.reset();
    Changed();
}

void Joint::SetBreakForce(float force) {
    _breakForce = force;
    Changed();
}

void Joint::SetBreakTorque(float torque) {
    _breakTorque = torque;
    Changed();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed();
}

void Joint::Mend() {
    if (_broken) {
        _broken = false;
        Changed();
    }
}

void Joint::Changed() {
    // Marked even while disabled, so a later connection does not reuse the old constraint.
    _stale = true;
    if (isActiveAndEnabled()) {
        PhysicsWorld::Of(engine()).JointChanged(*this);
    }
}

void Joint::OnEnable() {
    PhysicsWorld::Of(engine()).JointChanged(*this);
}

void Joint::OnDisable() {
    PhysicsWorld::Of(engine()).RemoveJoint(*this);
}

}  // namespace brickfall
