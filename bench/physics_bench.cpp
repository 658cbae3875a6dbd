// Per-step cost of a track-like world through our physics layer and through raw Bullet:
// 20 buildings of 30 jointed box pieces, 10 capsules rolling over a ground of box tiles.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

constexpr int kBuildings = 20;
// Pieces along x, z and y: 3 * 2 * 5 = 30 to a building.
constexpr int kWide = 3;
constexpr int kDeep = 2;
constexpr int kHigh = 5;
// Tiles are 10 long with centres from 0 to 390, so the ground reaches from -5 to 395. The last
// building starts at 20 + 19 * 15 = 305, well within it.
constexpr int kTiles = 40;
constexpr int kRacers = 10;
constexpr float kStep = 0.02f;
// Serves as the limit for both force and torque in our layer. Bullet alone takes an impulse, so
// the raw world multiplies it by the step.
constexpr float kBreakForce = 200.0f;
constexpr int kMeasuredSteps = 100;

// Both worlds take their positions from here, so they start from the same arrangement and their
// times can be compared.
struct Layout {
    static glm::vec3 Piece(int building, int x, int y, int z) {
        // Pieces are unit boxes. Subtracting 1 centres the three columns on x = 0, and the 0.5
        // rests the lowest layer on the ground's top at y = 0. Building 2 begins at z = 20 + 2 *
        // 15 = 50.
        return {x - 1.0f, 0.5f + y, 20.0f + building * 15.0f + z};
    }
    static glm::vec3 Tile(int tile) { return {0.0f, -0.5f, tile * 10.0f}; }
    // Ten racers stand side by side from x = -4.5 to 4.5, one unit apart.
    static glm::vec3 Racer(int racer) { return {-4.5f + racer, 1.0f, 0.0f}; }
    // x runs fastest, then z, then y. For x = 2, y = 1, z = 1 this gives (1 * 2 + 1) * 3 + 2 = 11,
    // and the last piece gets 29. AddBuilding's loops go in the same order.
    static int Index(int x, int y, int z) { return (y * kDeep + z) * kWide + x; }
};

// The world through our components.
class LayerWorld {
public:
    explicit LayerWorld(int buildingCount = kBuildings) {
        for (int tile = 0; tile < kTiles; ++tile) {
            GameObject& ground = engine.CreateGameObject("tile");
            ground.transform().SetPosition(Layout::Tile(tile));
            ground.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        }
        for (int building = 0; building < buildingCount; ++building) {
            AddBuilding(building);
        }
        for (int racer = 0; racer < kRacers; ++racer) {
            GameObject& object = engine.CreateGameObject("racer");
            object.transform().SetPosition(Layout::Racer(racer));
            auto* body = object.AddComponent<Rigidbody>();
            // Keeps each racer upright and in its own lane; the raw world does the same with its
            // linear and angular factors.
            body->SetConstraints(FreezePositionX | FreezeRotation);
            auto* capsule = object.AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.6f);
            racers.push_back(body);
        }
        PhysicsWorld::Of(engine).Flush();  // bodies and joints into the world, untimed
        // The speed is given once and not renewed by Step(), so friction and collisions may slow
        // the racers.
        for (Rigidbody* racer : racers) {
            racer->SetVelocity({0, 0, 8});
        }
    }

    // Lets a standing building go: its pieces turn dynamic with their joints still in place, and
    // the push then strains those joints. `building` must be an index below the number built.
    void Drop(int building) {
        for (Rigidbody* piece : buildings[building]) {
            piece->SetIsKinematic(false);
        }
        // The front piece has index 0, the bottom corner on the side the racers come from.
        buildings[building].front()->AddForce({0, 0, 50}, ForceMode::Impulse);
    }
    void Step() { engine.RunFrame(kStep); }

    Engine engine;
    std::vector<Rigidbody*> racers;
    // Pieces in Layout::Index order. The engine owns them, so a pointer is dead once its object is
    // destroyed.
    std::vector<std::vector<Rigidbody*>> buildings;

private:
    void AddBuilding(int building) {
        // Sized in advance because pieces are stored by index. The loops visit a piece's lower and
        // left neighbours before the piece itself, so both slots are filled by the time it joins
        // to them.
        std::vector<Rigidbody*> pieces(kWide * kDeep * kHigh);
        for (int y = 0; y < kHigh; ++y) {
            for (int z = 0; z < kDeep; ++z) {
                for (int x = 0; x < kWide; ++x) {
                    GameObject& piece = engine.CreateGameObject("piece");
                    piece.transform().SetPosition(Layout::Piece(building, x, y, z));
                    auto* body = piece.AddComponent<Rigidbody>();
                    // Kinematic pieces do not fall or yield to hits, so the building stands until
                    // Drop().
                    body->SetIsKinematic(true);
                    piece.AddComponent<BoxCollider>();
                    pieces[Layout::Index(x, y, z)] = body;
                    auto join = [&](Rigidbody* other) {
                        auto* joint = piece.AddComponent<FixedJoint>();
                        joint->SetConnectedBody(other);
                        joint->SetBreakForce(kBreakForce);
                        joint->SetBreakTorque(kBreakForce);
                    };
                    // Pieces are joined downwards and along x, but not across z, so the two rows
                    // of a building are separate walls. That makes 24 + 20 = 44 joints a building,
                    // a count TearDownBuildings repeats.
                    if (y > 0) {
                        join(pieces[Layout::Index(x, y - 1, z)]);
                    }
                    if (x > 0) {
                        join(pieces[Layout::Index(x - 1, y, z)]);
                    }
                }
            }
        }
        buildings.push_back(pieces);
    }
};

// The same world with Bullet alone.
class RawWorld {
public:
    // Bullet's boxes take half extents, so these match the 10 x 1 x 10 tiles and unit pieces. Its
    // capsule height leaves out the round ends: 0.8 + 2 * 0.4 = 1.6, the full height given to our
    // layer.
    RawWorld()
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration),
          tileShape(btVector3(5, 0.5f, 5)),
          pieceShape(btVector3(0.5f, 0.5f, 0.5f)),
          racerShape(0.4f, 0.8f) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Spares Bullet from refreshing the bounds of inactive objects at every step.
        world.setForceUpdateAllAabbs(false);
        for (int tile = 0; tile < kTiles; ++tile) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&tileShape);
            object->setWorldTransform(Pose(Layout::Tile(tile)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get());
            statics.push_back(std::move(object));
        }
        for (int building = 0; building < kBuildings; ++building) {
            AddBuilding(building);
        }
        for (int racer = 0; racer < kRacers; ++racer) {
            btVector3 inertia;
            racerShape.calculateLocalInertia(1.0f, inertia);
            auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &racerShape, inertia);
            body->setWorldTransform(Pose(Layout::Racer(racer)));
            body->setLinearFactor(btVector3(0, 1, 1));
            body->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(body.get());
            body->setLinearVelocity(btVector3(0, 0, 8));
            racers.push_back(std::move(body));
        }
    }
    // Everything is taken out while the world still exists, since the members holding the objects
    // are destroyed before it. Joints go first because they refer to the bodies.
    ~RawWorld() {
        for (auto& joint : joints) {
            world.removeConstraint(joint.get());
        }
        for (auto& body : racers) {
            world.removeRigidBody(body.get());
        }
        for (auto& building : buildings) {
            for (auto& piece : building) {
                world.removeRigidBody(piece.get());
            }
        }
        for (auto& object : statics) {
            world.removeCollisionObject(object.get());
        }
    }

    void Drop(int building) {
        btVector3 inertia;
        pieceShape.calculateLocalInertia(1.0f, inertia);
        for (auto& piece : buildings[building]) {
            // Bullet decides on adding a body how to filter its collisions and whether gravity
            // applies. A piece that changes from kinematic to dynamic therefore leaves the world
            // and is added again. Its joints stay in the world meanwhile.
            world.removeRigidBody(piece.get());
            piece->setCollisionFlags(piece->getCollisionFlags() &
                                     ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // A piece is created with mass 0, which Bullet treats as immovable. The new mass lifts
            // that, and the world-space inertia must then be recomputed from it.
            piece->setMassProps(1.0f, inertia);
            piece->updateInertiaTensor();
            world.addRigidBody(piece.get());
            // Forces the piece awake, so that it falls even if it had been put to sleep.
            piece->activate(true);
        }
        buildings[building].front()->applyCentralImpulse(btVector3(0, 0, 50));
    }
    // With 0 as the maximum of substeps Bullet advances by exactly the time given, in one step. No
    // remainder is carried over, so each call does the same amount of stepping.
    void Step() { world.stepSimulation(kStep, 0, kStep); }

private:
    static btTransform Pose(const glm::vec3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }

    void AddBuilding(int building) {
        std::vector<std::unique_ptr<btRigidBody>> pieces(kWide * kDeep * kHigh);
        for (int y = 0; y < kHigh; ++y) {
            for (int z = 0; z < kDeep; ++z) {
                for (int x = 0; x < kWide; ++x) {
                    auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &pieceShape);
                    body->setWorldTransform(Pose(Layout::Piece(building, x, y, z)));
                    body->setCollisionFlags(body->getCollisionFlags() |
                                            btCollisionObject::CF_KINEMATIC_OBJECT);
                    world.addRigidBody(body.get());
                    // Taken before the move below empties `body`; the joints still need the
                    // pointer.
                    btRigidBody* self = body.get();
                    pieces[Layout::Index(x, y, z)] = std::move(body);
                    auto join = [&](btRigidBody* other) {
                        // This piece's pose as seen from the other one, for example (0, 1, 0) for
                        // a piece on top of another. Together with the identity frame on this
                        // side, the joint starts satisfied and pulls at nothing.
                        const btTransform frame =
                            other->getWorldTransform().inverse() * self->getWorldTransform();
                        auto joint = std::make_unique<btFixedConstraint>(
                            *self, *other, btTransform::getIdentity(), frame);
                        // Uses our layer's own constant, so that both worlds spend the same solver
                        // effort on a joint.
                        joint->setOverrideNumSolverIterations(PhysicsWorld::kJointSolverIterations);
                        // Bullet compares the impulse of one step: 200 * 0.02 = 4.
                        joint->setBreakingImpulseThreshold(kBreakForce * kStep);
                        // The flag turns off collisions between the two joined pieces, which touch
                        // face to face.
                        world.addConstraint(joint.get(), true);
                        joints.push_back(std::move(joint));
                    };
                    if (y > 0) {
                        join(pieces[Layout::Index(x, y - 1, z)].get());
                    }
                    if (x > 0) {
                        join(pieces[Layout::Index(x - 1, y, z)].get());
                    }
                }
            }
        }
        buildings.push_back(std::move(pieces));
    }

    // The order matters: the world is built from the four members before it and must be destroyed
    // ahead of them. The shapes and objects after it refer to one another in the same way, joints
    // last.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape tileShape;
    btBoxShape pieceShape;
    btCapsuleShape racerShape;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::vector<std::unique_ptr<btRigidBody>>> buildings;
    std::vector<std::unique_ptr<btRigidBody>> racers;
    std::vector<std::unique_ptr<btFixedConstraint>> joints;
};

// Works for any world with a default constructor, Drop() and a Step(). The argument is the number
// of buildings let go, counted from the one nearest the racers, and may not exceed kBuildings.
template <class World>
void StepWorld(benchmark::State& state) {
    const int falling = static_cast<int>(state.range(0));
    bench::TimeSteps(state, kMeasuredSteps, [falling] {
        auto world = std::make_unique<World>();
        for (int building = 0; building < falling; ++building) {
            world->Drop(building);
        }
        return world;
    });
}

void OurLayer(benchmark::State& state) {
    StepWorld<LayerWorld>(state);
}
void RawBullet(benchmark::State& state) {
    StepWorld<RawWorld>(state);
}

// Argument 0 leaves every building standing; 2 drops the first two before the steps.
BENCHMARK(OurLayer)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Destroying every jointed piece of N buildings, as a level restart does: the time per
// joint should stay flat as N grows.
void TearDownBuildings(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<LayerWorld>(buildings);
        state.ResumeTiming();
        // Last made first, as a destroyed tree releases its children.
        for (auto building = world->buildings.rbegin(); building != world->buildings.rend();
             ++building) {
            for (auto piece = building->rbegin(); piece != building->rend(); ++piece) {
                // The pointers in `buildings` are dead after this, and the world is discarded
                // without reading them again.
                world->engine.DestroyImmediate((*piece)->gameObject());
            }
        }
        state.PauseTiming();
        // Tiles and racers go here with the clock paused, so the timed part holds the pieces
        // alone.
        world.reset();
        state.ResumeTiming();
    }
    // Mirrors the joins in AddBuilding and must change with them: 3 * 2 * 4 = 24 upright and 2 * 2
    // * 5 = 20 sideways. For 160 buildings that is 7040 joints.
    const int upright = kWide * kDeep * (kHigh - 1);
    const int sideways = (kWide - 1) * kDeep * kHigh;
    const int joints = buildings * (upright + sideways);
    // The rate is joints per second over all iterations; inverting it gives the time per joint.
    state.counters["us_per_joint"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * joints,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(TearDownBuildings)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
