// A race with the largest field the shipped settings allow against the same level with the
// player alone, in the same run: whole frames (logic and physics) mid-race with the autopilot
// playing, against the time Bullet's own steps take inside those frames.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/BulletStepClock.h"
#include "bench/MidRace.h"
#include "bench/WorldCensus.h"
#include "engine/physics/PhysicsWorld.h"

namespace brickfall {
namespace {

// Levels 21 to 30 of the shipped settings race the most bots.
constexpr int kLevelWithTheLargestField = 21;

void BM_RaceFrame(benchmark::State& state) {
    bench::MidRace race({.level = kLevelWithTheLargestField, .alone = state.range(0) == 0});
    PhysicsWorld& world = PhysicsWorld::Of(race.engine);
    HeadlessDriver driver(race.engine);
    bench::BulletStepClock bullet(world);
    for (auto _ : state) {
        driver.RunFrames(1);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["racers"] = race.racers();
    state.counters["still_racing"] = race.racing() ? 1 : 0;
    state.counters["us_per_frame"] = bench::MicrosecondsPer(frames);
    state.counters["bullet_us_per_frame"] = 1e6 * bullet.seconds() / frames;
    bench::WorldCensus::Count(world.native(), state);
}
BENCHMARK(BM_RaceFrame)
    ->ArgName("bots")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// A frame should cost what is near the player, not the whole track: the same generated level
// laid with 50 and with 100 pieces, a few hundred frames into the race.
void BM_FrameAsTheTrackGrows(benchmark::State& state) {
    constexpr int kFirstGeneratedLevel = 4;
    bench::MidRace race({.level = kFirstGeneratedLevel,
                         .framesIntoTheRace = 300,
                         .pieces = static_cast<int>(state.range(0))});
    HeadlessDriver driver(race.engine);
    for (auto _ : state) {
        driver.RunFrames(1);
    }
    state.counters["racers"] = race.racers();
    state.counters["us_per_frame"] =
        bench::MicrosecondsPer(static_cast<double>(state.iterations()));
    bench::WorldCensus::Count(PhysicsWorld::Of(race.engine).native(), state);
}
BENCHMARK(BM_FrameAsTheTrackGrows)
    ->ArgName("pieces")
    ->Arg(50)
    ->Arg(100)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
