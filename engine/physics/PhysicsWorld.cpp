#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/EraseLast.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/IndexedDynamicsWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/OverlapGather.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RayGather.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

constexpr float kLongestRay = 100000.0f;

bool MadeBefore(const PhysicsBody* a, const PhysicsBody* b) {
    return a->sequence() < b->sequence();
}

// Decides which pairs the broadphase keeps: layers that meet, and only pairs that can
// matter: a dynamic body against anything, or a trigger against anything with a body.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const PhysicsBody* a =
            PhysicsBody::Of(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody* b =
            PhysicsBody::Of(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) {
            return true;
        }
        if (!_world.LayersCollide(a->gameObject().layer(), b->gameObject().layer())) {
            return false;
        }
        const int group = a->collisionGroup();
        if (group != 0 && group == b->collisionGroup() && !_world.GroupSelfCollides(group)) {
            return false;
        }
        if (a->isTrigger() || b->isTrigger()) {
            const Rigidbody* bodyA = a->isTrigger() ? a->triggerBody() : a->rigidbodyComponent();
            const Rigidbody* bodyB = b->isTrigger() ? b->triggerBody() : b->rigidbodyComponent();
            return (bodyA || bodyB) && bodyA != bodyB;
        }
        return a->isDynamic() || b->isDynamic();
    }

private:
    const PhysicsWorld& _world;
};

class PhysicsStep : public EngineModule {
public:
    explicit PhysicsStep(PhysicsWorld& world) : _world(world) {}
    void OnFixedStep(Engine&, float fixedDeltaTime) override { _world.Step(fixedDeltaTime); }

private:
    PhysicsWorld& _world;
};

}  // namespace

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* existing = engine.services().Find<PhysicsWorld>()) {
        return *existing;
    }
    PhysicsWorld& world = engine.services().Emplace<PhysicsWorld>(engine);
    engine.AddModule(std::make_unique<PhysicsStep>(world));
    return world;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<IndexedDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                    _solver.get(), _configuration.get())),
      _filter(std::make_unique<PairFilter>(*this)),
      _contacts(std::make_unique<ContactTracker>()) {
    _layerMasks.fill(kAllLayers);
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static bodies move only when we move them, and then we refresh their bounds.
    _world->setForceUpdateAllAabbs(false);
    // Pairs are found once a step, tree against tree, instead of each moved body searching the
    // trees on its own as it is put somewhere (every limb of every racer, every step).
    static_cast<btDbvtBroadphase&>(*_broadphase).m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(_world->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _world->setGravity(ToBullet(gravity));
    for (PhysicsBody* body : _bodies) {
        if (Rigidbody* rigidbody = body->rigidbodyComponent()) {
            rigidbody->ApplySettings();
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerTable::IsValid(layerA) || !LayerTable::IsValid(layerB)) {
        Log::Error("Layer collision between " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ": layers are 0..31");
        return;
    }
    auto set = [&](int row, int column) {
        std::uint32_t& mask = _layerMasks[static_cast<std::size_t>(row)];
        mask = ignore ? mask & ~(1u << column) : mask | (1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

void PhysicsWorld::SetGroupSelfCollision(int group, bool collide) {
    if (collide == GroupSelfCollides(group)) {
        return;
    }
    if (collide) {
        _groupsKeptApart.erase(group);
    } else {
        _groupsKeptApart.insert(group);
    }
    // Pairs the broadphase already holds are only judged again when a body re-enters.
    for (PhysicsBody* body : std::vector<PhysicsBody*>(_bodies)) {
        if (body->inWorld() && body->collisionGroup() == group) {
            body->Reinsert();
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!LayerTable::IsValid(layerA) || !LayerTable::IsValid(layerB)) {
        return false;
    }
    return (_layerMasks[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

std::uint64_t PhysicsWorld::Register(PhysicsBody& body) {
    _bodies.push_back(&body);
    return _bodiesMade++;
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
    EraseLast(_bodies, &body);
    if (btRigidBody* rigid = body.rigidBody()) {
        _connected.ForgetBody(*rigid);
    }
}

void PhysicsWorld::AddToWorld(PhysicsBody& body) {
    _bodiesInWorld.insert(
        std::upper_bound(_bodiesInWorld.begin(), _bodiesInWorld.end(), &body, MadeBefore), &body);
    if (body.isDynamic()) {
        _dynamicBodies.push_back(&body);
    }
    if (btRigidBody* rigid = body.rigidBody()) {
        _world->addRigidBody(rigid);
        body.rigidbodyComponent()->ApplySettings();  // adding resets gravity
        // Joints that waited for a body to join try again.
        _dirtyJoints.insert(_dirtyJoints.end(), _waitingJoints.begin(), _waitingJoints.end());
        _waitingJoints.clear();
        return;
    }
    _world->addCollisionObject(&body.object(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody& body) {
    _bodiesInWorld.erase(
        std::lower_bound(_bodiesInWorld.begin(), _bodiesInWorld.end(), &body, MadeBefore));
    if (body.isDynamic()) {
        EraseLast(_dynamicBodies, &body);
    }
    if (btRigidBody* rigid = body.rigidBody()) {
        DisconnectJointsOf(body);
        _world->removeRigidBody(rigid);
        return;
    }
    _world->removeCollisionObject(&body.object());
}

void PhysicsWorld::KinematicMoved(Rigidbody& body) {
    _kinematicMoves.emplace_back(body);
}

void PhysicsWorld::MarkDirty(Component& owner) {
    _dirty.emplace_back(&owner);
}

void PhysicsWorld::Flush() {
    while (!_dirty.empty()) {
        // Into kept lists, so a flush of dozens of waking pieces allocates nothing.
        _flushing.swap(_dirty);
        _dirty.clear();
        MarkRepeats(_flushing, _repeated);
        // In the order things were marked, so the same scene builds the same world.
        for (std::size_t index = 0; index < _flushing.size(); ++index) {
            if (_repeated[index]) {
                continue;
            }
            Component* component = _flushing[index].Get();
            // Asleep (a building not yet woken, say): enabling marks it again, so it is
            // built when it wakes, not with the level. Bodies and colliders are behaviours.
            const Behaviour* behaviour = component ? component->AsBehaviour() : nullptr;
            if (!behaviour || !behaviour->isActiveAndEnabled()) {
                continue;
            }
            // The cached casts: a pooled building wakes dozens of pieces in one flush.
            if (auto* rigidbody = ComponentAs<Rigidbody>(*component)) {
                if (rigidbody->_body) {
                    rigidbody->_body->Rebuild();
                }
            } else if (auto* collider = ComponentAs<Collider>(*component)) {
                RebuildCollider(*collider);
            }
        }
    }
    _connecting.swap(_dirtyJoints);
    _dirtyJoints.clear();
    // A joint marked twice (its body left the world, then it was enabled again) connects
    // once, where it was first marked.
    ++_connectPass;
    for (const Ref<Joint>& joint : _connecting) {
        if (joint && joint->_connectPass != _connectPass) {
            joint->_connectPass = _connectPass;
            ConnectJoint(*joint);
        }
    }
    _connecting.clear();
}

// Sorting the ids (by id, then place) finds the repeats without a set to fill each flush.
void PhysicsWorld::MarkRepeats(const std::vector<Ref<Component>>& owners,
                               std::vector<bool>& repeated) {
    _order.resize(owners.size());
    for (std::size_t index = 0; index < owners.size(); ++index) {
        const ObjectId id = owners[index].Id();
        _order[index] = {(std::uint64_t{id.index} << 32) | id.generation, index};
    }
    std::sort(_order.begin(), _order.end());
    repeated.assign(owners.size(), false);
    for (std::size_t at = 1; at < _order.size(); ++at) {
        if (_order[at].first == _order[at - 1].first) {
            repeated[_order[at].second] = true;
        }
    }
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    const bool standalone = collider.isTrigger() || !collider.attachedRigidbody();
    if (!standalone) {
        collider._standalone.reset();
        return;
    }
    if (!collider._standalone) {
        collider._standalone = std::make_unique<PhysicsBody>(*this, collider);
    }
    collider._standalone->Rebuild();
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    _contacts->EndContactsOf(collider);
}

void PhysicsWorld::JointChanged(Joint& joint) {
    _dirtyJoints.emplace_back(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    Disconnect(joint);
}

void PhysicsWorld::Disconnect(Joint& joint) {
    if (!joint._connected) {
        return;
    }
    btTypedConstraint& constraint = *joint._constraint;
    _world->removeConstraint(&constraint);
    _connected.Remove(constraint);
    joint._connected = false;
}

void PhysicsWorld::Discard(Joint& joint) {
    Disconnect(joint);
    joint._constraint.reset();
}

void PhysicsWorld::ConnectJoint(Joint& joint) {
    Disconnect(joint);
    if (joint._stale) {
        joint._constraint.reset();
        joint._stale = false;
    }
    if (joint._broken || !joint.isActiveAndEnabled()) {
        return;
    }
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.connectedBody();
    auto ready = [](const Rigidbody* body) {
        return body && body->_body && body->_body->inWorld();
    };
    if (!ready(own) || (connected && !ready(connected))) {
        _waitingJoints.emplace_back(joint);  // joins once both bodies are in the world
        return;
    }
    btRigidBody& bodyA = *own->native();
    btRigidBody& bodyB = connected ? *connected->native() : btTypedConstraint::getFixedBody();
    // Frames chosen so the bodies stay exactly where they are when the joint first forms.
    const ObjectId frameBody = connected ? connected->Id() : ObjectId{};
    if (!joint._restFrame || joint._restFrameBody != frameBody) {
        const btTransform now = bodyB.getWorldTransform().inverse() * bodyA.getWorldTransform();
        joint._restFrame = std::pair(ToGlm(now.getOrigin()), ToGlm(now.getRotation()));
        joint._restFrameBody = frameBody;
        joint._constraint.reset();
    }
    // A body keeps its simulated body for as long as it lives, so the same two ends mean the
    // kept constraint still ties the right bodies.
    const std::pair ends(own->Id(), frameBody);
    if (joint._constraint && joint._constraintEnds == ends) {
        joint._constraint->setEnabled(true);
    } else {
        const btTransform frameInB = ToBullet(joint._restFrame->first, joint._restFrame->second);
        joint._constraint = joint.CreateConstraint(bodyA, bodyB, frameInB);
        joint._constraint->setOverrideNumSolverIterations(kJointSolverIterations);
        joint._constraintEnds = ends;
    }
    // Only a joint with a dynamic end can break; every change of kind reconnects the joint.
    const ConnectedJoints::Entry entry{
        joint._constraint.get(), Ref<Joint>(joint),
        std::min(joint.breakForce(), joint.breakTorque()),
        !bodyA.isStaticOrKinematicObject() || !bodyB.isStaticOrKinematicObject()};
    SetBreakThreshold(entry, _thresholdStep);
    _world->addConstraint(entry.constraint, !joint.enableCollision());
    _connected.Add(entry);
    joint._connected = true;
}

void PhysicsWorld::DisconnectJointsOf(const PhysicsBody& body) {
    _connected.JointsOf(*body.rigidBody(), _jointsOfBody);
    for (const Ref<Joint>& joint : _jointsOfBody) {
        Disconnect(*joint);
        _dirtyJoints.push_back(joint);
    }
}

// Bullet breaks a constraint when the impulse of any one of its solver rows reaches the
// threshold in a step, and it has one threshold for linear and angular rows alike. So the
// threshold is the smaller of break force and break torque times the step: a pull of the
// break force held for one step breaks the joint, and so does a twist whose angular
// impulse reaches break torque x step.
void PhysicsWorld::SetBreakThreshold(const ConnectedJoints::Entry& joint, float deltaTime) {
    const bool breakable = std::isfinite(joint.breakLimit) && deltaTime > 0.0f;
    joint.constraint->setBreakingImpulseThreshold(breakable ? joint.breakLimit * deltaTime
                                                            : SIMD_INFINITY);
}

void PhysicsWorld::UpdateBreakThresholds(float deltaTime) {
    if (deltaTime == _thresholdStep) {
        return;
    }
    _thresholdStep = deltaTime;
    _connected.ForEach(
        [&](const ConnectedJoints::Entry& joint) { SetBreakThreshold(joint, deltaTime); });
}

void PhysicsWorld::ReportBrokenJoints() {
    std::vector<Ref<Joint>> broken;
    _connected.ForEach([&](const ConnectedJoints::Entry& connected) {
        if (connected.breakable && !connected.constraint->isEnabled()) {
            broken.push_back(connected.joint);
        }
    });
    for (const Ref<Joint>& joint : broken) {
        if (!joint) {
            continue;
        }
        Discard(*joint);
        joint->_broken = true;
        const float force = joint->breakForce();
        for (Behaviour* behaviour : joint->gameObject().GetComponents<Behaviour>()) {
            auto* listener = dynamic_cast<CollisionListener*>(behaviour);
            if (listener && behaviour->isActiveAndEnabled()) {
                listener->OnJointBreak(force);
            }
        }
    }
}

void PhysicsWorld::ApplyDrag(float deltaTime) {
    for (PhysicsBody* body : _dynamicBodies) {
        const Rigidbody* rigidbody = body->rigidbodyComponent();
        if (rigidbody->drag() <= 0.0f && rigidbody->angularDrag() <= 0.0f) {
            continue;
        }
        btRigidBody* rigid = body->rigidBody();
        rigid->setLinearVelocity(rigid->getLinearVelocity() /
                                 (1.0f + rigidbody->drag() * deltaTime));
        rigid->setAngularVelocity(rigid->getAngularVelocity() /
                                  (1.0f + rigidbody->angularDrag() * deltaTime));
    }
}

void PhysicsWorld::Step(float deltaTime) {
    Flush();
    UpdateBreakThresholds(deltaTime);
    for (PhysicsBody* body : _bodiesInWorld) {
        body->PushTransformIfChanged();
    }
    ApplyDrag(deltaTime);
    _world->stepSimulation(deltaTime, 0, deltaTime);

    PullMovedPoses();
    _contacts->Collect(*_dispatcher);
    _contacts->Report();
    ReportBrokenJoints();
}

void PhysicsWorld::PullMovedPoses() {
    _moved.clear();
    for (PhysicsBody* body : _dynamicBodies) {
        if (body->object().isActive()) {
            _moved.push_back(body);
        }
    }
    for (const Ref<Rigidbody>& mover : _kinematicMoves) {
        // One look-up of the handle: every limb of every racer moves this way each step.
        const Rigidbody* rigidbody = mover.Get();
        PhysicsBody* body = rigidbody ? rigidbody->_body.get() : nullptr;
        if (body && body->inWorld() && body->takeMoved()) {
            _moved.push_back(body);
        }
    }
    _kinematicMoves.clear();
    int deepest = 0;
    for (const PhysicsBody* body : _moved) {
        deepest = std::max(deepest, body->depth());
    }
    // Parents first, so a child body's pose is written last; in moved order within a depth.
    // A pass per depth sorts without a buffer, and hierarchies are shallow.
    for (int depth = 0; depth <= deepest; ++depth) {
        for (PhysicsBody* body : _moved) {
            if (body->depth() == depth) {
                body->PullTransform();
            }
        }
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits =
        CastRay(origin, direction, maxDistance, layerMask, triggers, RayHits::Every);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers, RayHits wanted) {
    Flush();
    const float length = std::min(maxDistance, kLongestRay);
    const float directionLength = glm::length(direction);
    if (!(length > 0.0f) || directionLength <= 0.0f) {
        return {};
    }
    const glm::vec3 end = origin + direction / directionLength * length;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(end);
    RayGather gather(from, to, length, layerMask, triggers, wanted);
    _world->rayTest(from, to, gather);
    return gather.TakeHits();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits =
        CastRay(origin, direction, maxDistance, layerMask, triggers, RayHits::Nearest);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const glm::vec3& point0,
                                                    const glm::vec3& point1, float radius,
                                                    std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    Flush();
    const glm::vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    btCapsuleShape shape(std::max(radius, Collider::kSmallestExtent), length);
    // The capsule shape runs along y; turn y onto the axis between the two points.
    const glm::quat turn =
        length > 1e-6f ? glm::quat(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet((point0 + point1) * 0.5f, turn));

    OverlapGather gather(probe, layerMask, triggers);
    _world->contactTest(&probe, gather);
    return gather.TakeFound();
}

bool PhysicsWorld::CheckCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapCapsule(point0, point1, radius, layerMask, triggers).empty();
}

}  // namespace brickfall
