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
