#include <algorithm>
#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/GameAssets.h"
#include "app/LevelPreview.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/LevelController.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TrackAssets.h"
#include "world/BuildingController.h"

namespace brickfall::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The id of the level with the most pieces whose zone can be laid; -1 when none can.
int LongestLevel(AssetDatabase& database, int& pieces) {
    const auto levels = database.LoadAsset<LevelSettingsBase>(LevelPreview::kLevelSettings);
    const auto zoning = database.LoadAsset<ZoningSettingsBase>(LevelPreview::kZoningSettings);
    if (!levels || !zoning) {
        return -1;
    }
    levels->levelsData.InitLevels();
    int longest = -1;
    pieces = -1;
    const auto consider = [&](int id, int count) {
        const auto* zone = zoning->zoningData.GetZoningFromLevelNum(id);
        if (zone && zone->start && zone->finish && count > pieces) {
            longest = id;
            pieces = count;
        }
    };
    for (const auto& level : levels->levelsData.customLevelsData) {
        consider(level.Id, static_cast<int>(level.levelPieces.size()));
    }
    for (const auto& level : levels->levelsData.generatedLevels) {
        consider(level.Id, level.amountOfPieces);
    }
    return longest;
}

// The shipped assets when they hold a level that can be laid, else the tiny test track.
struct Track {
    TemporaryFolder fixture;
    Engine engine;
    int levelId = -1;
    int pieces = 0;
    bool shipped = false;

    // `asleep`: the shipped tuning, whose optimisation mode wakes buildings as racers near;
    // otherwise every building awake, as the level preview lays it.
    explicit Track(bool asleep = false) {
        CapturingLogSink quiet;
        if (const auto folder = GameAssets::DefaultFolder()) {
            levelId = LongestLevel(GameAssets::Open(engine, *folder), pieces);
            shipped = levelId >= 0;
        }
        if (!shipped) {
            TrackAssets::Write(fixture.path());
            AssetDatabase::Install(engine, fixture.path());
            levelId = LongestLevel(*AssetDatabase::Of(engine), pieces);
        }
        AddRaceCamera();
        if (asleep) {
            ServiceLocator::Instance(engine);
            ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
                AssetRef<OtherSettingsBase>(LevelPreview::kOtherSettings,
                                            AssetDatabase::Of(engine)->LoadAsset<OtherSettingsBase>(
                                                LevelPreview::kOtherSettings));
        }
    }

    // The game scene holds the race camera when a level launches, and the launch colours
    // it; without one the launch would search every template for it.
    void AddRaceCamera() {
        GameObject& eye = engine.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
    }

    LevelController* Lay() {
        std::ostringstream err;
        return LevelPreview::Lay(engine, levelId, err);
    }

    // Each launch leaves its pieces' entries in the pool; start every build from a fresh
    // pool so one run's builds cost the same.
    void Reset(LevelController& level) {
        engine.DestroyImmediate(level.gameObject());
        if (auto* pool = ServiceLocator::GetSystem<PoolSystem>(engine)) {
            GameObject& holder = pool->gameObject();
            ServiceLocator::RemoveSystem<PoolSystem>(engine);
            engine.DestroyImmediate(holder);
        }
        ServiceLocator::AddSystem<PoolSystem>(engine);
    }
};

// Labels the run and reports the share of one 60 Hz frame (16.7 ms) that one run takes.
void Label(benchmark::State& state, const Track& track, std::chrono::duration<double> spent) {
    state.SetLabel(std::string(track.shipped ? "shipped" : "test track") + " level " +
                   std::to_string(track.levelId) + ", " + std::to_string(track.pieces) + " pieces");
    const double perRun =
        spent.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["frame_percent"] = 100.0 * perRun / kFrameSeconds;
}

// From the launch (the level controller's Init) until the end of the frame after it, with
// the level's bodies and joints in the physics world as that frame's step leaves them.
void BM_BuildLongestLevel(benchmark::State& state) {
    Track track(state.range(0) == 1);
    std::chrono::duration<double> spent{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LevelController* level = track.Lay();
        track.engine.RunFrame();
        PhysicsWorld::Of(track.engine).Flush();
        benchmark::DoNotOptimize(level);
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        if (level) {
            track.Reset(*level);
        }
        state.ResumeTiming();
    }
    Label(state, track, spent);
}
BENCHMARK(BM_BuildLongestLevel)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Relaunching the level after a race: the last launch's pieces went back to the pools with
// their buildings broken (every one touched and pushed, then a second of physics), and the
// timed launch takes them from there, as a restart or the next race does.
void BM_RelaunchLongestLevel(benchmark::State& state) {
    Track track(state.range(0) == 1);
    HeadlessDriver driver(track.engine);
    std::chrono::duration<double> spent{0};
    LevelController* level = track.Lay();
    for (auto _ : state) {
        state.PauseTiming();
        if (level) {
            for (BuildingController* building :
                 level->GetComponentsInChildren<BuildingController>(true)) {
                building->SetBuildingActive(true);
                building->Touch();
            }
            driver.RunFrames(60);
            level->ReturnPiecesToPool();
            track.engine.DestroyImmediate(level->gameObject());
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        level = track.Lay();
        track.engine.RunFrame();
        PhysicsWorld::Of(track.engine).Flush();
        benchmark::DoNotOptimize(level);
        spent += std::chrono::steady_clock::now() - start;
    }
    Label(state, track, spent);
}
BENCHMARK(BM_RelaunchLongestLevel)
    ->ArgName("asleep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Destroying the laid level, as a restart does: its buildings' joints leave the physics
// world with it.
void BM_TearDownLongestLevel(benchmark::State& state) {
    Track track;
    std::chrono::duration<double> spent{0};
    for (auto _ : state) {
        state.PauseTiming();
        LevelController* level = track.Lay();
        PhysicsWorld::Of(track.engine).Flush();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (level) {
            track.Reset(*level);
        }
        spent += std::chrono::steady_clock::now() - start;
    }
    Label(state, track, spent);
}
BENCHMARK(BM_TearDownLongestLevel)->Unit(benchmark::kMillisecond);

// One engine frame with that level laid: every tile's and building's per-frame check.
void BM_FrameWithLongestLevel(benchmark::State& state) {
    Track track;
    track.Lay();
    HeadlessDriver driver(track.engine);
    driver.RunFrames(1);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        driver.RunFrames(1);
    }
    Label(state, track, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_FrameWithLongestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
