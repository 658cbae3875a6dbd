#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/LogSink.h"
#include "engine/platform/PlatformServices.h"
#include "framework/FrameworkTypes.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/Entity.h"
#include "framework/save/SaveLoadSystem.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"
#include "framework/save/SceneDataJson.h"

namespace brickfall::bench {
namespace {

constexpr int kEntities = 1000;

// Every save and load logs a line; the console would time the terminal instead.
class MutedLog : public LogSink {
public:
    MutedLog() { Log::AddSink(*this); }
    ~MutedLog() override { Log::RemoveSink(*this); }
    void Write(const LogEntry&) override {}
    bool MutesConsole() const override { return true; }
};

// A thousand entities, each with a pose, two saved values and an active flag (three records
// of three kinds), and the save file in a fresh folder under the system's temporary folder.
class SavedWorld {
public:
    SavedWorld() : _folder(std::filesystem::temp_directory_path() / "bf_bench_save") {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        FrameworkTypes::Register(TypeRegistry::Of(engine));
        PlatformServices::Install(engine, _folder);
        LifecycleBatch batch(engine.lifecycle());
        for (int index = 0; index < kEntities; ++index) {
            GameObject& object = engine.CreateGameObject("Crate " + std::to_string(index));
            object.transform().SetPosition({index * 0.5f, 0.25f, index * -1.5f});
            object.AddComponent<Entity>()->SetId("crate-" + std::to_string(index));
            object.AddComponent<SavedValues>()->values = {{"hits", 3.0f}, {"coins", 0.5f}};
            object.AddComponent<SavedActiveState>();
        }
        system = engine.CreateGameObject("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    }
    ~SavedWorld() { std::filesystem::remove_all(_folder); }

    MutedLog muted;
    Engine engine;
    SaveLoadSystem* system = nullptr;

private:
    std::filesystem::path _folder;
};

// Collecting every record, writing the text, and the atomic write with its backup and flushes.
void BM_Save1000Entities(benchmark::State& state) {
    SavedWorld world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.system->Save());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Save1000Entities)->Unit(benchmark::kMillisecond);

// Reading the file, parsing it and restoring every record into the scene's entities.
void BM_Load1000Entities(benchmark::State& state) {
    SavedWorld world;
    world.system->Save();
    for (auto _ : state) {
        world.system->Load();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Load1000Entities)->Unit(benchmark::kMillisecond);

// The text alone, without the disk: how much of a load is parsing.
void BM_Parse1000EntityFile(benchmark::State& state) {
    SavedWorld world;
    world.system->Save();
    const std::string text = world.system->ReadSaveDataFromFile();
    const ComponentDataTypes& kinds = ComponentDataTypes::Of(world.engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SceneDataJson::Read(text, kinds, "bench"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Parse1000EntityFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
