#include <benchmark/benchmark.h>

#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace brickfall::bench {
namespace {

// Every shipped asset file, loaded into a fresh engine as at start-up.
void BM_LoadAllShippedAssets(benchmark::State& state) {
    const std::filesystem::path folder = GameAssets::DefaultFolder().value();
    for (auto _ : state) {
        Engine engine;
        benchmark::DoNotOptimize(GameAssets::Open(engine, folder).CheckAll());
    }
}
BENCHMARK(BM_LoadAllShippedAssets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
