// A race with the largest field the shipped settings allow against the same level with the
// player alone, in the same run: one whole frame (logic and physics) and one physics step,
// both timed mid-race, with the autopilot playing. The timed step is an extra one between
// frames, so the field it steps is the one the race has reached.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Autopilot.h"
#include "app/GameAssets.h"
#include "bench/BenchSupport.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

// Levels 21 to 30 of the shipped settings race the most bots.
constexpr int kLevelWithTheLargestField = 21;
// Far enough into the race that every racer rolls among the buildings.
constexpr int kFramesIntoTheRace = 900;

// The shipped game at level 21, booted headless and raced on to mid-race; with `alone`, the
// bot-spawning settings place nobody but the player.
class MidRace {
public:
    explicit MidRace(bool alone) {
        data.Put("player_data.json",
                 "{\"Level\": " + std::to_string(kLevelWithTheLargestField) +
                     ", \"LevelIdx\": " + std::to_string(kLevelWithTheLargestField - 1) + "}");
        engine.random().Seed(1);
        auto input = std::make_unique<InputModule>();
        input->AddSource(std::make_unique<Autopilot>());
        engine.AddModule(std::move(input));
        PlatformServices::Install(engine, data.path());
        GameAssets::Install(engine, *GameAssets::DefaultFolder());
        Renderer::Install(engine, std::make_unique<NullRenderer>());
        if (alone) {
            PlaceNoBots();
        }
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
        HeadlessDriver driver(engine);
        driver.RunUntil([&] { return InRace(); }, 3600);
        driver.RunFrames(kFramesIntoTheRace);
    }

    int racers() const {
        const auto* manager = engine.FindObjectOfType<GameManager>();
        return manager ? static_cast<int>(manager->allCharacters().size()) : 0;
    }

    CapturingLogSink quiet;
    TemporaryFolder data;
    Engine engine;

private:
    void PlaceNoBots() {
        auto spawning =
            AssetDatabase::Of(engine)->LoadAsset<BotSpawningSettingsBase>("settings/bot_spawning");
        for (auto& zone : spawning->botSpawningData.zones) {
            zone.botAmount = 0;
        }
    }
    bool InRace() const {
        const auto* flow = engine.FindObjectOfType<Fsm>();
        return flow && dynamic_cast<const GameplayState*>(flow->currentState()) != nullptr;
    }
};

void BM_RaceFrame(benchmark::State& state) {
    MidRace race(state.range(0) == 0);
    HeadlessDriver driver(race.engine);
    for (auto _ : state) {
        driver.RunFrames(1);
    }
    state.counters["racers"] = race.racers();
    state.counters["us_per_frame"] =
        bench::MicrosecondsPer(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaceFrame)
    ->ArgName("bots")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_RacePhysicsStep(benchmark::State& state) {
    MidRace race(state.range(0) == 0);
    PhysicsWorld& world = PhysicsWorld::Of(race.engine);
    HeadlessDriver driver(race.engine);
    for (auto _ : state) {
        // The race goes on between the timed steps, so each one meets the field as it races.
        state.PauseTiming();
        driver.RunFrames(1);
        state.ResumeTiming();
        world.Step(race.engine.time().fixedDeltaTime());
    }
    state.counters["racers"] = race.racers();
    state.counters["us_per_step"] = bench::MicrosecondsPer(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RacePhysicsStep)
    ->ArgName("bots")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
