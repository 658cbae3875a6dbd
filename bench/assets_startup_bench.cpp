#include <benchmark/benchmark.h>

#include "app/ContentPreload.h"
#include "app/GameAssets.h"
#include "app/Launcher.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/TemporaryFolder.h"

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

// A headless launch up to its first laid level; with the argument 1 the loading step then
// lays every level and decodes every zone's music, as the launcher does before the first race.
void BM_BootTheShippedGame(benchmark::State& state) {
    const bool preload = state.range(0) != 0;
    const CapturingLogSink muted;
    for (auto _ : state) {
        const TemporaryFolder data;
        Engine engine;
        PlatformServices::Install(engine, data.path());
        TamselkitSdk::Install(engine);
        Audio::Install(engine, false);
        GameAssets::Install(engine, GameAssets::DefaultFolder().value());
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
        HeadlessDriver(engine).RunUntil([&] { return Launcher::HasLaidALevel(engine); }, 600);
        if (preload) {
            benchmark::DoNotOptimize(ContentPreload::LoadAll(engine));
        }
    }
}
BENCHMARK(BM_BootTheShippedGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
