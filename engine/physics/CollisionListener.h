#pragma once

namespace brickfall {

class Collider;
struct Collision;

// Mixed into a Behaviour to hear about contacts. Calls arrive after each physics step, for
// colliders on the behaviour's object and for those attached to its rigid body.
class CollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A joint on this object broke under `breakForce`; the joint is removed.
    virtual void OnJointBreak(float /*breakForce*/) {}

protected:
    ~CollisionListener() = default;
};

}  // namespace brickfall
