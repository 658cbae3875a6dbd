#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace brickfall {
namespace {

// A cone this close to a half turn makes the cone solver unstable.
constexpr float kWidestSwing = 170.0f;

// The cone runs along the joint frame's x axis; ours runs along the body's y axis.
btTransform ConeFrame(const btTransform& frame) {
    const btQuaternion yOntoX(btVector3(0, 0, 1), SIMD_HALF_PI);
    return frame * btTransform(yOntoX);
}

}  // namespace

void CharacterJoint::SetLimits(float swingDegrees, float twistDegrees) {
    _swingLimit = swingDegrees;
    _twistLimit = twistDegrees;
    Changed();
}

void CharacterJoint::SetLimitsEnabled(bool enabled) {
    if (_limitsEnabled != enabled) {
        _limitsEnabled = enabled;
        Changed();
    }
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(
    btRigidBody& a, btRigidBody& b, const btTransform& frameInB) const {
    if (!_limitsEnabled) {
        // Limits off: only the anchor holds.
        return std::make_unique<btPoint2PointConstraint>(a, b, btVector3(0, 0, 0),
                                                         frameInB.getOrigin());
    }
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, ConeFrame(btTransform::getIdentity()),
                                                        ConeFrame(frameInB));
    const float swing = btRadians(std::clamp(_swingLimit, 0.0f, kWidestSwing));
    const float twist = btRadians(std::clamp(_twistLimit, 0.0f, kWidestSwing));
    cone->setLimit(swing, swing, twist);
    return cone;
}

}  // namespace brickfall
