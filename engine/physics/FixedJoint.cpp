/*
 * Makes a Bullet constraint framed at the origin of a and at frameInB on b, locking a to that
 * pose.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace brickfall {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameInB) const {
    return std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(), frameInB);
}

}  // namespace brickfall
