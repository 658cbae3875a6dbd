#include <benchmark/benchmark.h>

#include "bench/BuildingTemplate.h"
#include "engine/assets/Instantiator.h"
#include "framework/PoolSystem.h"

namespace brickfall::bench {
namespace {

// Spawn and release through a warm pool; compare with BM_FreshInstantiateAndDestroy.
void BM_PooledSpawnAndRelease(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bf_bench_pool";
    Engine engine;
    GameObject& building = LoadBuilding(engine, folder, 60);
    PoolSystem& pools = *engine.CreateGameObject("Pools").AddComponent<PoolSystem>();
    pools.WarmPool(building, 4);
    for (auto _ : state) {
        GameObject* instance = pools.Spawn(building, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
        pools.Release(*instance);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PooledSpawnAndRelease)->Unit(benchmark::kMicrosecond);

void BM_FreshInstantiateAndDestroy(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bf_bench_fresh";
    Engine engine;
    GameObject& building = LoadBuilding(engine, folder, 60);
    for (auto _ : state) {
        GameObject& clone =
            Instantiator::Instantiate(building, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
        engine.DestroyImmediate(clone);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FreshInstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
