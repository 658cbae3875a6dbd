#pragma once

#include <limits>
#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace brickfall {

class Rigidbody;

// Holds this object's rigid body where it is relative to the connected body (or to the
// world when there is none) until a pull above the break force, or a twist above the
// break torque, breaks it. A broken joint is reported to the object's listeners and
// removed.
class FixedJoint : public Behaviour {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    FixedJoint();
    ~FixedJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    float breakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    float breakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    bool isBroken() const { return _broken; }

    static void Describe(TypeBuilder<FixedJoint>& type) {
        type.Field("connectedBody", &FixedJoint::_connectedBody)
            .Field("breakForce", &FixedJoint::_breakForce)
            .Field("breakTorque", &FixedJoint::_breakTorque)
            .Field("enableCollision", &FixedJoint::_enableCollision);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Changed();

    Ref<Rigidbody> _connectedBody;
    float _breakForce = kUnbreakable;
    float _breakTorque = kUnbreakable;
    bool _enableCollision = false;
    bool _broken = false;
    std::unique_ptr<btTypedConstraint> _constraint;
};

}  // namespace brickfall
