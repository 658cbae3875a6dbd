#pragma once

#include <benchmark/benchmark.h>

#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall::bench {

// Microseconds per counted item (a physics step, a frame), averaged over the whole run.
inline benchmark::Counter MicrosecondsPer(double count) {
    return benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                              benchmark::Counter::kIs1000);
}

// Times `steps` physics steps of a fresh world per iteration; making and freeing the world are
// not timed. Reports microseconds per step.
template <class Make>
void TimeSteps(benchmark::State& state, int steps, Make&& make) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = make();
        state.ResumeTiming();
        for (int step = 0; step < steps; ++step) {
            world->Step();
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] =
        MicrosecondsPer(static_cast<double>(state.iterations()) * steps);
}

// The two shipped tuning assets a racer fetches at creation, served as the bootstrap scene does.
inline void InstallRacerTuning(Engine& engine, AssetDatabase& database) {
    ServiceLocator::Instance(engine);
    ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
        AssetRef<OtherSettingsBase>("settings/other",
                                    database.LoadAsset<OtherSettingsBase>("settings/other"));
    ServiceLocator::AddSystem<PowerupSettingsSystem>(engine)->settingsBase =
        AssetRef<PowerupSettingsBase>("settings/powerups",
                                      database.LoadAsset<PowerupSettingsBase>("settings/powerups"));
}

}  // namespace brickfall::bench
