/*
 * Adds the joint kind that leaves no motion free, supplying just its constraint; settings and
 * description come from Joint through DescribeJoint.
 */
#pragma once

#include "engine/physics/Joint.h"

namespace brickfall {

// Holds the two bodies rigidly together.
class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameInB) const override;

    static void Describe(TypeBuilder<FixedJoint>& type) { DescribeJoint(type); }
};

}  // namespace brickfall
