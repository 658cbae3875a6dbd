#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace brickfall {

// Ties this object's rigid body to the connected body (or to the world when there is none)
// as they stand when the joint forms, until a pull above the break force, or a twist above
// the break torque, breaks it. A broken joint is reported to the object's listeners and
// leaves the world, but stays on its object until mended, so a pooled building comes back
// whole without making its joints again. A joint whose body leaves the world (deactivated,
// pooled) keeps its constraint and puts the same one back when the body returns, unless a
// setting or an end changed meanwhile. Each kind of joint says which motions it leaves free.
class Joint : public Behaviour {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    float breakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    float breakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    bool isBroken() const { return _broken; }
    // Joins the bodies again at the pose the joint first formed in.
    void Mend();

    // The constraint between the bodies; `frameInB` is this body's pose in `b`'s space.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(
        btRigidBody& a, btRigidBody& b, const btTransform& frameInB) const = 0;

    template <class T>
    static void DescribeJoint(TypeBuilder<T>& type) {
        type.Field("connectedBody", &Joint::_connectedBody)
            .Field("breakForce", &Joint::_breakForce)
            .Field("breakTorque", &Joint::_breakTorque)
            .Field("enableCollision", &Joint::_enableCollision);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Call after a change that needs a new constraint.
    void Changed();

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    float _breakForce = kUnbreakable;
    float _breakTorque = kUnbreakable;
    bool _enableCollision = false;
    bool _broken = false;
    std::unique_ptr<btTypedConstraint> _constraint;
    // Whether _constraint is in the physics world now.
    bool _connected = false;
    // A setting changed since _constraint was made: the next connection makes a new one.
    bool _stale = false;
    // The bodies _constraint was made between (the connected one empty for the world).
    std::pair<ObjectId, ObjectId> _constraintEnds;
    // The world's connection pass that last connected this joint.
    std::uint64_t _connectPass = 0;
    // This body's pose in the connected body's space when the joint first formed; kept so a
    // joint that reconnects (a body changing kind) keeps its rest pose.
    std::optional<std::pair<glm::vec3, glm::quat>> _restFrame;
    // The body the rest frame was measured against: once it is destroyed the joint holds on
    // to the world from where it is, instead of jumping to that frame about the world origin.
    ObjectId _restFrameBody;
};

}  // namespace brickfall
