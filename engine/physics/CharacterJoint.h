#pragma once

#include "engine/physics/Joint.h"

namespace brickfall {

// A ball joint for limbs: the body turns about the joint at its own origin, within a cone
// of `swingLimit` degrees around its local y axis and `twistLimit` degrees about that axis
// while the limits are on, and freely while they are off.
class CharacterJoint : public Joint {
public:
    float swingLimit() const { return _swingLimit; }
    float twistLimit() const { return _twistLimit; }
    void SetLimits(float swingDegrees, float twistDegrees);
    bool limitsEnabled() const { return _limitsEnabled; }
    void SetLimitsEnabled(bool enabled);

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameInB) const override;

    static void Describe(TypeBuilder<CharacterJoint>& type) {
        DescribeJoint(type);
        type.Field("swingLimit", &CharacterJoint::_swingLimit)
            .Field("twistLimit", &CharacterJoint::_twistLimit)
            .Field("limitsEnabled", &CharacterJoint::_limitsEnabled);
    }

private:
    float _swingLimit = 45.0f;
    float _twistLimit = 20.0f;
    bool _limitsEnabled = true;
};

}  // namespace brickfall
