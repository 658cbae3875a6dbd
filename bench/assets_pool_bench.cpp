// A shipped building with its bodies and joints, made fresh against taken from a warm pool.
// Each side counts until the building's bodies and joints are in the physics world (the
// flush the next step would do) and its return: destroyed, or released to the pool. A
// released building goes back asleep, as the shipped tuning has it until a racer nears, so
// the pooled side wakes it as a racer would.
// The fresh side pays for cloning the tree, every component's Awake and OnEnable, making
// the 40 bodies' shapes and the 81 constraints, adding them, and destroying it all. The
// pooled side pays for switching the 40 pieces' components on and off again, the bodies
// and the constraints they kept leaving and re-entering the world, and putting the poses,
// flags and joints back as made; it makes no shape and no constraint.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "app/GameAssets.h"
#include "bench/BenchSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/PoolSystem.h"
#include "world/BuildingController.h"

namespace brickfall::bench {
namespace {

constexpr const char* kBuilding = "templates/buildings/archway";

// The shipped assets with the building's template loaded.
class ShippedBuilding {
public:
    ShippedBuilding() {
        AssetDatabase& database = GameAssets::Open(engine, *GameAssets::DefaultFolder());
        InstallRacerTuning(engine, database);
        building = database.LoadTemplate(kBuilding);
    }
    void Label(benchmark::State& state) {
        state.SetLabel(kBuilding);
        state.counters["constraints"] = PhysicsWorld::Of(engine).native().getNumConstraints();
    }

    CapturingLogSink quiet;
    Engine engine;
    GameObject* building = nullptr;
};

void BM_PooledSpawnAndRelease(benchmark::State& state) {
    ShippedBuilding shipped;
    if (!shipped.building) {
        state.SkipWithError("no shipped building");
        return;
    }
    PoolSystem& pools = *shipped.engine.CreateGameObject("Pools").AddComponent<PoolSystem>();
    pools.WarmPool(*shipped.building, 4);
    PhysicsWorld& world = PhysicsWorld::Of(shipped.engine);
    for (auto _ : state) {
        GameObject* instance =
            pools.Spawn(*shipped.building, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
        instance->GetComponent<BuildingController>()->SetBuildingActive(true);
        world.Flush();
        state.PauseTiming();
        shipped.Label(state);
        state.ResumeTiming();
        pools.Release(*instance);
    }
}
BENCHMARK(BM_PooledSpawnAndRelease)->Unit(benchmark::kMicrosecond);

void BM_FreshInstantiateAndDestroy(benchmark::State& state) {
    ShippedBuilding shipped;
    if (!shipped.building) {
        state.SkipWithError("no shipped building");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Of(shipped.engine);
    for (auto _ : state) {
        GameObject& clone = Instantiator::Instantiate(*shipped.building, glm::vec3(0, 0, 10),
                                                      glm::quat(1, 0, 0, 0));
        world.Flush();
        state.PauseTiming();
        shipped.Label(state);
        state.ResumeTiming();
        shipped.engine.DestroyImmediate(clone);
    }
}
BENCHMARK(BM_FreshInstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
