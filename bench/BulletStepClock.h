#pragma once

#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace brickfall::bench {

// The time Bullet spends inside its own simulation steps (collision detection, the solver,
// integration), read through Bullet's tick callbacks: what a frame would cost with no game
// logic, no contact reports and no transform syncing around the step.
class BulletStepClock {
public:
    explicit BulletStepClock(PhysicsWorld& world) : _world(world.native()) {
        _world.setInternalTickCallback(&BulletStepClock::Started, this, true);
        _world.setInternalTickCallback(&BulletStepClock::Ended, this, false);
    }
    ~BulletStepClock() {
        _world.setInternalTickCallback(nullptr, nullptr, true);
        _world.setInternalTickCallback(nullptr, nullptr, false);
    }
    BulletStepClock(const BulletStepClock&) = delete;
    BulletStepClock& operator=(const BulletStepClock&) = delete;

    double seconds() const { return _spent.count(); }
    int steps() const { return _steps; }

private:
    static BulletStepClock& Of(btDynamicsWorld* world) {
        return *static_cast<BulletStepClock*>(world->getWorldUserInfo());
    }
    static void Started(btDynamicsWorld* world, btScalar) {
        Of(world)._start = std::chrono::steady_clock::now();
    }
    static void Ended(btDynamicsWorld* world, btScalar) {
        BulletStepClock& clock = Of(world);
        clock._spent += std::chrono::steady_clock::now() - clock._start;
        ++clock._steps;
    }

    btDiscreteDynamicsWorld& _world;
    std::chrono::steady_clock::time_point _start;
    std::chrono::duration<double> _spent{0};
    int _steps = 0;
};

}  // namespace brickfall::bench
