#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

FixedJoint::FixedJoint() = default;
FixedJoint::~FixedJoint() = default;

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void FixedJoint::SetBreakForce(float force) {
    _breakForce = force;
    Changed();
}

void FixedJoint::SetBreakTorque(float torque) {
    _breakTorque = torque;
    Changed();
}

void FixedJoint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed();
}

void FixedJoint::Changed() {
    if (isActiveAndEnabled()) {
        PhysicsWorld::Of(engine()).JointChanged(*this);
    }
}

void FixedJoint::OnEnable() {
    PhysicsWorld::Of(engine()).JointChanged(*this);
}

void FixedJoint::OnDisable() {
    PhysicsWorld::Of(engine()).RemoveJoint(*this);
}

}  // namespace brickfall
