#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/ConnectedJoints.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTypedConstraint;

namespace brickfall {

class Collider;
class Component;
class ContactTracker;
class Engine;
class Joint;
class PhysicsBody;
class Rigidbody;

// The physics of one engine, stepped once per fixed step by the fixed delta time (no
// sub-steps). Changes to bodies, colliders and joints made by game code are applied at the
// start of the next step or query; contacts and broken joints are reported after the step:
// trigger notices, then collision notices, then joint breaks.
class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    // Joints get extra solver passes so stacks do not sag.
    static constexpr int kJointSolverIterations = 30;

    // The world of this engine, made (and hooked into the fixed step) on first use.
    static PhysicsWorld& Of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Which layers meet: the matrix is symmetric; every pair meets by default.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    // Whether bodies of one collision group touch one another (they do by default).
    void SetGroupSelfCollision(int group, bool collide);
    bool GroupSelfCollides(int group) const { return !_groupsKeptApart.contains(group); }

    std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Colliders overlapping the capsule between the two cap centres.
    std::vector<Collider*> OverlapCapsule(
        const glm::vec3& point0, const glm::vec3& point1, float radius,
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    bool CheckCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                      std::uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // One physics step: apply pending changes, simulate, write poses back, report.
    void Step(float deltaTime);
    // Applies pending changes now (queries do this themselves).
    void Flush();

    // Component side.
    void MarkDirty(Component& owner);
    // Returns the body's place in the order bodies were made, which the world visits them in.
    std::uint64_t Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    // A kinematic body moved by MovePosition or MoveRotation writes its pose back after the step.
    void KinematicMoved(Rigidbody& body);
    void ColliderDestroyed(Collider& collider);
    void JointChanged(Joint& joint);
    void RemoveJoint(Joint& joint);
    Engine& engine() const { return _engine; }
    btDiscreteDynamicsWorld& native() const { return *_world; }

private:
    void RebuildCollider(Collider& collider);
    // Takes the joint's constraint out of the world; the joint keeps it to put back.
    void Disconnect(Joint& joint);
    // Out of the world and gone: the next connection makes a new constraint.
    void Discard(Joint& joint);
    static void SetBreakThreshold(const ConnectedJoints::Entry& joint, float deltaTime);
    void ApplyDrag(float deltaTime);
    void ConnectJoint(Joint& joint);
    void DisconnectJointsOf(const PhysicsBody& body);
    // Marks each owner listed after an earlier entry of the same one.
    void MarkRepeats(const std::vector<Ref<Component>>& owners, std::vector<bool>& repeated);
    void UpdateBreakThresholds(float deltaTime);
    void ReportBrokenJoints();
    // Writes the simulated poses of the bodies the step moved back to their transforms.
    void PullMovedPoses();
    std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, std::uint32_t layerMask,
                                    QueryTriggerInteraction triggers, RayHits wanted);

    Engine& _engine;
    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<ContactTracker> _contacts;
    std::array<std::uint32_t, 32> _layerMasks;
    std::vector<PhysicsBody*> _bodies;
    std::uint64_t _bodiesMade = 0;
    // The bodies in the world, in the order they were made: the step pushes their transforms in
    // that order without visiting the many that wait out of the world (pooled, asleep).
    std::vector<PhysicsBody*> _bodiesInWorld;
    std::unordered_set<int> _groupsKeptApart;
    std::vector<PhysicsBody*> _dynamicBodies;
    std::vector<Ref<Rigidbody>> _kinematicMoves;
    // The bodies the last step moved; kept so a step allocates no list.
    std::vector<PhysicsBody*> _moved;
    std::vector<Ref<Component>> _dirty;
    ConnectedJoints _connected;
    std::vector<Ref<Joint>> _dirtyJoints;
    // Kept between flushes, so waking a pooled building allocates no list.
    std::vector<Ref<Component>> _flushing;
    std::vector<bool> _repeated;
    std::vector<std::pair<std::uint64_t, std::size_t>> _order;
    std::vector<Ref<Joint>> _connecting;
    std::vector<Ref<Joint>> _jointsOfBody;
    std::vector<Ref<Joint>> _waitingJoints;
    float _thresholdStep = 0.0f;
    // Counts the flushes that connected joints, so each joint connects once per flush.
    std::uint64_t _connectPass = 0;
};

}  // namespace brickfall
