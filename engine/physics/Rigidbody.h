#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

class btRigidBody;
class btTransform;

namespace brickfall {

class PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Per-axis freezes in world axes, combined as one set.
enum RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}

template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr std::pair<RigidbodyConstraints, std::string_view> entries[] = {
        {None, "None"},
        {FreezePositionX, "FreezePositionX"},
        {FreezePositionY, "FreezePositionY"},
        {FreezePositionZ, "FreezePositionZ"},
        {FreezeRotationX, "FreezeRotationX"},
        {FreezeRotationY, "FreezeRotationY"},
        {FreezeRotationZ, "FreezeRotationZ"},
        {FreezePosition, "FreezePosition"},
        {FreezeRotation, "FreezeRotation"},
        {FreezeAll, "FreezeAll"},
    };
};

// Freezes are written as a list of names: ["FreezePositionX", "FreezeRotation"].
template <>
struct FieldCodec<RigidbodyConstraints> : CopiedByValue<RigidbodyConstraints> {
    static void Read(const nlohmann::json& data, RigidbodyConstraints& value,
                     ReadContext& context) {
        if (!data.is_array()) {
            context.Fail("expected a list of freeze names, got " + data.dump());
        }
        RigidbodyConstraints combined = None;
        for (const nlohmann::json& name : data) {
            combined = combined | EnumFromName<RigidbodyConstraints>(name, context);
        }
        value = combined;
    }
};

// A simulated body. Dynamic bodies move under forces and write their pose back to the
// transform after each step; kinematic bodies follow their transform (or MovePosition) and
// push dynamic ones without being pushed.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    // Fraction of velocity lost per second, as v /= 1 + drag * dt each step.
    float drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag) { _angularDrag = angularDrag; }
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Sweeps fast small bodies so they do not pass through thin walls.
    bool continuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool continuous);
    // Bodies sharing a group other than 0 can be kept from touching one another
    // (PhysicsWorld::SetGroupSelfCollision), as a ragdoll's limbs are.
    int collisionGroup() const { return _collisionGroup; }
    void SetCollisionGroup(int group);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step, pushing what is in the way;
    // dynamic bodies are placed there at once.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    // Both in one move, as a limb following its bone does every step.
    void MovePositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The body and its transform there at once and at rest, with no sweep: as a limb put onto
    // its bone. The simulated body takes the pose now, not from its transform at the next step.
    void PlaceAtRest(const glm::vec3& position, const glm::quat& rotation);

    // Still, with no force waiting, in or out of the world (as a pooled body is put back).
    void ResetMotion();

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The simulated body, once it is in the world.
    btRigidBody* native() const;

    static void Describe(TypeBuilder<Rigidbody>& type) {
        type.Field("mass", &Rigidbody::_mass, FieldLimits::Positive())
            .Field("drag", &Rigidbody::_drag)
            .Field("angularDrag", &Rigidbody::_angularDrag)
            .Field("useGravity", &Rigidbody::_useGravity)
            .Field("isKinematic", &Rigidbody::_isKinematic)
            .Field("constraints", &Rigidbody::_constraints)
            .Field("continuousCollision", &Rigidbody::_continuousCollision);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    void ApplySettings();
    void MoveBodyTo(const btTransform& pose);
    glm::vec3 Unfrozen(const glm::vec3& velocity, bool angular) const;
    void SetMotion(const glm::vec3& value, bool angular);
    // The simulated body when forces may move it (dynamic), woken; else nullptr.
    btRigidBody* Pushable();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _continuousCollision = false;
    bool _movedByPhysics = false;
    int _collisionGroup = 0;
    RigidbodyConstraints _constraints = None;
    std::unique_ptr<PhysicsBody> _body;
};

}  // namespace brickfall
