#include <sstream>

#include <benchmark/benchmark.h>

#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::bench {
namespace {

// One whole race of level 1 as `brickfall --headless` plays it: start-up, the menu, the
// countdown and the autopilot's race to the finish, from a fresh progress file each time.
void BM_HeadlessRaceOfLevelOne(benchmark::State& state) {
    CapturingLogSink quiet;
    std::int64_t frames = 0;
    for (auto _ : state) {
        TemporaryFolder data;
        std::ostringstream out;
        std::ostringstream err;
        Launcher::Main({"--headless", "--data-dir", data.path().string(), "--seed", "3"}, out, err);
        const std::string line = out.str();
        const std::size_t at = line.find("frames ");
        if (at == std::string::npos) {
            state.SkipWithError(("no result line: " + err.str()).c_str());
            return;
        }
        frames += std::stoll(line.substr(at + 7));
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_race"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessRaceOfLevelOne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
