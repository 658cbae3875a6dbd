/*
 * Times cloning a 60-piece building that is loaded once by way of a temporary folder; destroying
 * each clone is kept out of the time.
 */
#include <benchmark/benchmark.h>

#include "bench/BuildingTemplate.h"
#include "engine/assets/Instantiator.h"

namespace brickfall::bench {
namespace {

void BM_Instantiate60PieceBuilding(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bf_bench_inst";
    Engine engine;
    GameObject& building = LoadBuilding(engine, folder, 60);
    for (auto _ : state) {
        GameObject& clone = Instantiator::Instantiate(building);
        benchmark::DoNotOptimize(&clone);
        state.PauseTiming();
        // Each clone goes before the next is made, so the scene doesn't grow from iteration to
        // iteration.
        engine.DestroyImmediate(clone);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Instantiate60PieceBuilding)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
