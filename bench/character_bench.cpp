// Per-step cost of 11 racers rolling down a flat track, one of them knocked down into its
// active ragdoll: a shipped bot template driving itself (its BotController's physics step),
// against the same bodies, shapes, joints and per-step work (two ground probes, the roll
// velocity, limbs following or steered towards their bones) in raw Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameAssets.h"
#include "bench/BenchSupport.h"
#include "bench/WorldCensus.h"
#include "characters/CharacterController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "framework/ServiceLocator.h"

namespace brickfall {
namespace {

constexpr int kRacers = 11;
constexpr int kKnockedDown = 5;
constexpr int kTiles = 40;
constexpr float kStep = 0.02f;
constexpr int kMeasuredSteps = 50;  // within the knock-down's blend into the ragdoll
constexpr float kRollSpeed = 150.0f;
constexpr float kProbeLength = 20.0f;
constexpr int kGroundLayer = 2;

glm::vec3 TilePosition(int tile) {
    return {0.0f, -0.5f, tile * 10.0f};
}
glm::vec3 RacerPosition(int racer) {
    return {-5.0f + racer, 0.55f, 0.0f};
}

// The track and racers through our layers, from the shipped assets.
class LayerWorld {
public:
    LayerWorld() {
        AssetDatabase& database = GameAssets::Open(engine, *GameAssets::DefaultFolder());
        bench::InstallRacerTuning(engine, database);
        for (int tile = 0; tile < kTiles; ++tile) {
            GameObject& ground = engine.CreateGameObject("tile");
            ground.SetLayer(kGroundLayer);
            ground.transform().SetPosition(TilePosition(tile));
            ground.AddComponent<BoxCollider>()->SetSize({12, 1, 10});
        }
        const GameObject* bot = database.LoadTemplate("templates/characters/bot_cap");
        for (int racer = 0; racer < kRacers; ++racer) {
            auto* character = Instantiator::Instantiate(*bot).GetComponent<CharacterController>();
            character->Init(RacerPosition(racer), nullptr);
            racers.push_back(character);
        }
        for (CharacterController* racer : racers) {
            racer->StartRace();
        }
        // Ten steps, 0.2 s of race, get the racers rolling before the hit, so the knock-down
        // starts from a moving racer and its blend still lies ahead when the constructor returns.
        for (int step = 0; step < 10; ++step) {
            Step();
        }
        racers[kKnockedDown]->ApplyHit(false, false);
    }

    // The bots roll themselves in their physics step.
    void Step() { engine.RunFrame(kStep); }
    const btDynamicsWorld& native() { return PhysicsWorld::Of(engine).native(); }

    Engine engine;
    std::vector<CharacterController*> racers;
};

// One limb as raw Bullet sees it, with its rest pose in the racer's space.
struct RawLimb {
    // Bullet keeps plain pointers, from the body to placed and from placed to shape. Members are
    // destroyed in reverse order, so each user goes before what it uses, and moving a RawLimb
    // leaves those objects in place.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> placed;
    std::unique_ptr<btRigidBody> body;
    btTransform rest;
};

// The same bodies with Bullet alone: shapes and joints made by the same colliders and
// joints of the template, so nothing differs but the layer.
class RawWorld {
public:
    explicit RawWorld(const CharacterController& model)
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration),
          tileShape(btVector3(6, 0.5f, 5)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (int tile = 0; tile < kTiles; ++tile) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&tileShape);
            object->setWorldTransform(Pose(TilePosition(tile)));
            world.addCollisionObject(object.get(), kGround, kRacer | kLimb);
            statics.push_back(std::move(object));
        }
        racerShape = model.capsuleCollider()->CreateShape(glm::vec3(1.0f));
        for (int racer = 0; racer < kRacers; ++racer) {
            AddRacer(model, racer);
        }
        Knock(model, kKnockedDown);
    }
    // The bodies and tiles are declared after the world and so die before it, and its destructor
    // would walk over freed objects if they were still listed. Joints leave first, while both
    // bodies they link are there.
    ~RawWorld() {
        for (auto& joint : joints) {
            world.removeConstraint(joint.get());
        }
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        for (auto& racer : limbs) {
            for (RawLimb& limb : racer) {
                world.removeRigidBody(limb.body.get());
            }
        }
        for (auto& object : statics) {
            world.removeCollisionObject(object.get());
        }
    }

    void Step() {
        for (int racer = 0; racer < kRacers; ++racer) {
            btRigidBody& body = *bodies[racer];
            const btTransform root = body.getWorldTransform();
            // The second probe, one unit further along z, is cast only if the first finds no
            // ground. The knocked-down racer casts none and gets no roll velocity.
            if (racer != kKnockedDown &&
                (Grounded(root.getOrigin()) || Grounded(root.getOrigin() + btVector3(0, 0, 1)))) {
                // The vertical speed is kept, so gravity still acts. Forward speed is 150 * 0.02 =
                // 3 units a second, set anew each step while grounded.
                body.setLinearVelocity(
                    btVector3(0, body.getLinearVelocity().y(), kRollSpeed * kStep));
            }
            for (RawLimb& limb : limbs[racer]) {
                const btTransform bone = root * limb.rest;
                if (racer == kKnockedDown) {
                    Steer(*limb.body, bone);
                } else {
                    limb.body->setWorldTransform(bone);
                }
            }
        }
        // With zero substeps Bullet simulates exactly one step of kStep, with no splitting and no
        // time carried over to the next call.
        world.stepSimulation(kStep, 0, kStep);
    }
    const btDynamicsWorld& native() const { return world; }

private:
    // One bit per group. Bullet pairs two objects only if each one's mask holds the other's group,
    // so racers, whose mask is kGround, pass through each other and through all limbs.
    static constexpr int kGround = 1;
    static constexpr int kRacer = 2;
    static constexpr int kLimb = 4;

    static btTransform Pose(const glm::vec3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }

    // The ragdoll's limb bodies, all below the body's root.
    static std::vector<Rigidbody*> LimbsOf(const CharacterController& model) {
        // AddRacer and Knock both go by this list's order: entry n becomes limb n of a racer, so
        // both calls must give the parts in the same order.
        return model.puppet()->GetComponentsInChildren<Rigidbody>();
    }

    bool Grounded(const btVector3& from) {
        const btVector3 to = from - btVector3(0, kProbeLength, 0);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        // Asks as a racer for ground only, so the ray ignores the capsule it starts in and the
        // limbs around it.
        hit.m_collisionFilterGroup = kRacer;
        hit.m_collisionFilterMask = kGround;
        world.rayTest(from, to, hit);
        // The fraction runs from 0 to 1 over the 20-unit ray, so it may be at most 0.1. A racer at
        // y = 0.55 over a tile hits at 0.0275, which is 0.55 units and counts as grounded.
        return hit.hasHit() && hit.m_closestHitFraction * kProbeLength <= 2.0f;
    }

    // Half-way pins and muscles, as during the blend into the ragdoll.
    static void Steer(btRigidBody& limb, const btTransform& bone) {
        // 0.5 * 20 * 0.02 = 0.2, so each step moves the limb's velocity a fifth of the way to the
        // wanted one.
        const btScalar share = 0.5f * 20.0f * kStep;
        // The velocity that would close the whole gap in one step. For a limb at rest 0.1 units
        // off, that is 5 units a second, of which it gets a fifth, 1.
        const btVector3 wanted = (bone.getOrigin() - limb.getWorldTransform().getOrigin()) / kStep;
        limb.setLinearVelocity(limb.getLinearVelocity().lerp(wanted, share));
        const btQuaternion turn =
            bone.getRotation() * limb.getWorldTransform().getRotation().inverse();
        const btVector3 spin = turn.getAxis() * turn.getAngleShortestPath() / kStep;
        limb.setAngularVelocity(limb.getAngularVelocity().lerp(spin, share));
    }

    void AddRacer(const CharacterController& model, int index) {
        btVector3 inertia;
        racerShape->calculateLocalInertia(1.0f, inertia);
        auto body = std::make_unique<btRigidBody>(1.0f, nullptr, racerShape.get(), inertia);
        body->setWorldTransform(Pose(RacerPosition(index)));
        // The racer can fall and roll forward but not drift along x, and the zero angular factor
        // keeps contacts from tipping it over.
        body->setLinearFactor(btVector3(0, 1, 1));
        body->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(body.get(), kRacer, kGround);
        const Transform& root = model.transform();
        std::vector<RawLimb> racerLimbs;
        for (const Rigidbody* part : LimbsOf(model)) {
            const Collider* collider = part->GetComponent<Collider>();
            RawLimb limb;
            limb.rest = ToBullet(root.InverseTransformPoint(part->position()),
                                 glm::inverse(root.rotation()) * part->rotation());
            limb.shape = collider->CreateShape(glm::vec3(1.0f));
            // The collider's centre may lie off the limb's origin. The compound shifts the shape
            // by that offset, so the body's transform stays the limb's own and matches rest.
            limb.placed = std::make_unique<btCompoundShape>();
            limb.placed->addChildShape(ToBullet(collider->center(), glm::quat(1, 0, 0, 0)),
                                       limb.shape.get());
            limb.body = std::make_unique<btRigidBody>(0.0f, nullptr, limb.placed.get());
            // A mass of 0 makes the body static; the flag marks it as one moved from outside, and
            // with deactivation disabled it can't fall asleep while Step moves it.
            limb.body->setCollisionFlags(limb.body->getCollisionFlags() |
                                         btCollisionObject::CF_KINEMATIC_OBJECT);
            limb.body->setActivationState(DISABLE_DEACTIVATION);
            limb.body->setWorldTransform(body->getWorldTransform() * limb.rest);
            world.addRigidBody(limb.body.get(), kLimb, kGround);
            racerLimbs.push_back(std::move(limb));
        }
        bodies.push_back(std::move(body));
        limbs.push_back(std::move(racerLimbs));
    }

    // The knocked-down racer's limbs turn dynamic, joined as the template joins them.
    void Knock(const CharacterController& model, int index) {
        const std::vector<Rigidbody*> parts = LimbsOf(model);
        std::vector<RawLimb>& racerLimbs = limbs[index];
        for (std::size_t limb = 0; limb < parts.size(); ++limb) {
            btRigidBody& body = *racerLimbs[limb].body;
            // Bullet takes the collision mask and applies the world's gravity when a body is
            // added, so the limb leaves and re-enters. Mass and flags change in between: a body
            // added while still kinematic would get no gravity.
            world.removeRigidBody(&body);
            btVector3 inertia;
            racerLimbs[limb].placed->calculateLocalInertia(parts[limb]->mass(), inertia);
            body.setMassProps(parts[limb]->mass(), inertia);
            body.setCollisionFlags(body.getCollisionFlags() &
                                   ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.updateInertiaTensor();
            // The mask now holds kLimb too, so this racer's limbs collide with one another; the
            // other racers' limbs still accept kGround alone and are passed through.
            world.addRigidBody(&body, kLimb, kGround | kLimb);
        }
        // A second pass, since a joint may link to a limb later in the list, and both have to be
        // dynamic by then.
        for (std::size_t limb = 0; limb < parts.size(); ++limb) {
            const auto* joint = parts[limb]->GetComponent<CharacterJoint>();
            if (!joint) {
                continue;
            }
            const Rigidbody* parent = joint->connectedBody();
            const auto found = std::find(parts.begin(), parts.end(), parent);
            btRigidBody& self = *racerLimbs[limb].body;
            btRigidBody& other = *racerLimbs[std::distance(parts.begin(), found)].body;
            const btTransform frameInB =
                other.getWorldTransform().inverse() * self.getWorldTransform();
            joints.push_back(joint->CreateConstraint(self, other, frameInB));
            // True switches off collision between the two linked bodies, which would otherwise
            // push each other apart where they meet; unlinked limbs still collide.
            world.addConstraint(joints.back().get(), true);
        }
    }

    // The world holds pointers to the four members before it, so they are declared first and
    // outlive it. The joints come last and are destroyed before the bodies they link.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape tileShape;
    std::unique_ptr<btCollisionShape> racerShape;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::vector<RawLimb>> limbs;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

// Both sides' worlds counted after the measured steps, so a reader sees whether they
// simulate the same bodies, awake bodies and joints.
template <class Make>
void CountAfterTheSteps(benchmark::State& state, Make&& make) {
    auto world = make();
    for (int step = 0; step < kMeasuredSteps; ++step) {
        world->Step();
    }
    bench::WorldCensus::Count(world->native(), state);
}

void OurLayer(benchmark::State& state) {
    auto make = [] { return std::make_unique<LayerWorld>(); };
    bench::TimeSteps(state, kMeasuredSteps, make);
    CountAfterTheSteps(state, make);
}

void RawBullet(benchmark::State& state) {
    // The model racer gives the raw world the template's shapes, rest poses and joints.
    LayerWorld model;
    // Each raw world reads racer 0, which isn't the one knocked down, so the rest poses are those
    // of a rolling racer.
    auto make = [&] { return std::make_unique<RawWorld>(*model.racers.front()); };
    bench::TimeSteps(state, kMeasuredSteps, make);
    CountAfterTheSteps(state, make);
}

BENCHMARK(OurLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
