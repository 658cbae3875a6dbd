// Per-step cost of a whole level's buildings on real physics: the shipped building templates
// laid along the track, 20 of them, with a heavy racer ploughing through every one at race
// speed from the start line to past the last. Optimisation mode on (buildings sleep until a
// racer is near and go once passed) against off (every building awake all race long).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "bench/BenchSupport.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/ServiceLocator.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

constexpr int kBuildings = 20;
// Free track before the first building and between the end of one and the start of the next. The
// racer covers 8 * 0.02 = 0.16 units a step, so one gap takes it 75 steps.
constexpr float kGap = 12.0f;
constexpr float kTileLength = 10.0f;
constexpr float kRacerSpeed = 8.0f;
constexpr float kStep = 0.02f;
// Added on top of the gap that already follows the last building, so a run ends 12 + 25 = 37 units
// after that building's end.
constexpr float kRunOut = 25.0f;

// Drives on at a fixed speed and touches every building whose jump trigger it enters.
class Plough : public Behaviour, public CollisionListener {
protected:
    // The velocity is written anew each physics step, so rubble that slows, lifts or turns the
    // racer does so only until the next step. Done() relies on this, because the run ends only
    // when the racer reaches the far end.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity({0, 0, kRacerSpeed}); }
    void OnTriggerEnter(Collider& other) override {
        // The trigger may belong to something that is no building; the lookup then gives null and
        // the contact is ignored.
        if (BuildingController* building = BuildingController::FindFromStruck(other.gameObject())) {
            building->TouchBy(gameObject());
        }
    }
};

// Turns each entry of the templates folder into an asset path without its extension. The order in
// which a directory is iterated is unspecified, so the sort is what gives every run the same
// sequence of buildings.
std::vector<std::string> BuildingTemplates(const std::filesystem::path& assets) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "templates/buildings")) {
        paths.push_back("templates/buildings/" + entry.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// One complete run: the constructor lays the track, then the caller repeats Step() until Done().
class Level {
public:
    explicit Level(bool optimizationMode) {
        const std::filesystem::path assets = *GameAssets::DefaultFolder();
        AssetDatabase& database = GameAssets::Open(engine, assets);
        // With the mode off no settings system is registered at all. With it on, the system gets
        // its settings before the first building is instantiated.
        if (optimizationMode) {
            ServiceLocator::Instance(engine);
            auto* system = ServiceLocator::AddSystem<OtherSettingsSystem>(engine);
            system->settingsBase = AssetRef<OtherSettingsBase>(
                "settings/other", database.LoadAsset<OtherSettingsBase>("settings/other"));
        }
        // The racer comes before the buildings because Lay hands it to each of them as their
        // player.
        GameObject& racer = Racer();
        const std::vector<std::string> templates = BuildingTemplates(assets);
        float z = kGap;
        for (int index = 0; index < kBuildings; ++index) {
            // Templates repeat in sorted order: with 6 of them, index 7 takes the second. The
            // folder must hold at least one, as the index is taken modulo their count. If a
            // building laid at 12 ends at 20, the next starts at 32.
            z = Lay(*database.LoadTemplate(templates[index % templates.size()]), z, racer) + kGap;
        }
        _end = z + kRunOut;
        Ground(_end);
        // Brings the physics world up to date during construction, which the benchmark does not
        // time, so the first timed step is not charged for it.
        PhysicsWorld::Of(engine).Flush();
        _racer = Ref<GameObject>(&racer);
    }

    bool Done() const { return _racer.Get()->transform().position().z > _end; }
    void Step() { engine.RunFrame(kStep); }
    // Counts the racer's own body along with the pieces that are left.
    int Bodies() const { return static_cast<int>(engine.FindObjectsOfType<Rigidbody>().size()); }

    // Declared before the reference to the racer, so it is destroyed after it.
    Engine engine;

private:
    GameObject& Racer() {
        GameObject& racer = engine.CreateGameObject("racer");
        // The sphere's lowest point is at 0.8 - 0.6 = 0.2, above the ground's top at 0. With no
        // gravity and no vertical velocity the racer glides without touching the tiles.
        racer.transform().SetPosition({0, 0.8f, 0});
        auto* body = racer.AddComponent<Rigidbody>();
        body->SetMass(50.0f);
        body->SetUseGravity(false);
        racer.AddComponent<SphereCollider>()->SetRadius(0.6f);
        racer.AddComponent<Plough>();
        return racer;
    }

    // Places the template under its own holder, as a chunk would, at `z`; returns where it
    // ends.
    float Lay(const GameObject& original, float z, GameObject& racer) {
        GameObject& holder = engine.CreateGameObject("chunk");
        holder.transform().SetPosition({0, 0, z});
        GameObject& instance = Instantiator::Instantiate(original);
        instance.transform().SetParent(&holder.transform(), false);
        // Starts at the template's own position, so a template without buildings takes up no
        // length. With several buildings the furthest end counts: one at 30 with a chunk distance
        // of 8 gives 38.
        float end = z;
        for (BuildingController* building :
             instance.GetComponentsInChildren<BuildingController>()) {
            building->SetPlayer(&racer);
            end = std::max(end, building->transform().position().z + building->chunkDistance());
        }
        return end;
    }

    void Ground(float length) {
        // Starts one tile behind the start line and runs past the end. For a length of 100 the
        // centres go from -10 to 100, which covers -15 to 105.
        for (float z = -kTileLength; z < length + kTileLength; z += kTileLength) {
            GameObject& tile = engine.CreateGameObject("tile");
            tile.SetLayer(engine.layers().NameToLayer("Ground"));
            tile.transform().SetPosition({0, -0.5f, z});
            tile.AddComponent<BoxCollider>()->SetSize({10, 1, kTileLength});
        }
    }

    Ref<GameObject> _racer;
    float _end = 0.0f;
};

void LevelBuildings(benchmark::State& state) {
    const bool optimizationMode = state.range(0) != 0;
    double steps = 0;
    double bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(optimizationMode);
        state.ResumeTiming();
        // One iteration is a whole drive down the track, so the number of steps comes from the
        // distance. The total over all iterations is kept for the averages below.
        while (!level->Done()) {
            level->Step();
            ++steps;
        }
        state.PauseTiming();
        bodies += level->Bodies();
        // Destroyed while the clock is paused, so neither building nor tearing down the level
        // counts towards the step cost.
        level.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = bench::MicrosecondsPer(steps);
    state.counters["steps"] = steps / static_cast<double>(state.iterations());
    state.counters["bodies_left"] = bodies / static_cast<double>(state.iterations());
}

// The iteration count is fixed because every iteration lays and drives a whole level; otherwise
// the library would choose the count itself.
BENCHMARK(LevelBuildings)
    ->ArgName("optimizationMode")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
