#pragma once

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

namespace brickfall::bench {

// Bodies, awake bodies and constraints of a Bullet world as benchmark counters, so two
// sides of a comparison show that they simulate the same thing.
class WorldCensus {
public:
    static void Count(const btDynamicsWorld& world, benchmark::State& state) {
        int bodies = 0;
        int awake = 0;
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int index = 0; index < objects.size(); ++index) {
            const btRigidBody* body = btRigidBody::upcast(objects[index]);
            if (body && !body->isStaticOrKinematicObject()) {
                ++bodies;
                awake += body->isActive() ? 1 : 0;
            }
        }
        state.counters["bodies"] = bodies;
        state.counters["awake_bodies"] = awake;
        state.counters["constraints"] = world.getNumConstraints();
    }
};

}  // namespace brickfall::bench
