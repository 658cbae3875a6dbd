// What aiming costs the player's character per frame: the shipped player template rolling,
// then rolling while the press is held (sweep, tilt, the predicted path and its line), and
// the path prediction alone.
#include <benchmark/benchmark.h>

#include "app/GameAssets.h"
#include "bench/BenchSupport.h"
#include "characters/OldPlayerController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrajectoryLine.h"
#include "framework/ServiceLocator.h"
#include "game/race/TimeManager.h"

namespace brickfall {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kGroundLayer = 2;
// Frames between putting the player back to the start of the strip.
constexpr int kLap = 500;

// A race reduced to the player, a strip of ground and scripted input, ready to be timed once
// constructed.
class AimWorld {
public:
    AimWorld() {
        auto input = std::make_unique<InputModule>();
        // The module owns the script. This pointer stays good after the module is handed to the
        // engine, because only its owner changes.
        script = &input->AddSource(std::make_unique<ScriptedInput>());
        engine.AddModule(std::move(input));
        AssetDatabase& database = GameAssets::Open(engine, *GameAssets::DefaultFolder());
        // The tuning is installed before the player is instantiated and initialised.
        bench::InstallRacerTuning(engine, database);
        GameObject& ground = engine.CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.SetTag("Ground");
        ground.transform().SetPosition({0, -0.5f, 100});
        ground.AddComponent<BoxCollider>()->SetSize({12, 1, 220});
        auto* time = engine.CreateGameObject("Time").AddComponent<TimeManager>();
        player = Instantiator::Instantiate(*database.LoadTemplate("templates/characters/player"))
                     .GetComponent<OldPlayerController>();
        player->Init({0, 0.4f, 0}, time, nullptr, nullptr, nullptr, nullptr);
        // Gives the player 60 * 0.02 = 1.2 s to settle on the ground before the race starts.
        Frames(60);
        player->StartRace();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.RunFrame(kFrame);
        }
    }
    void BackToStart() {
        const glm::vec3 at = player->transform().position();
        // Only z is reset; the player keeps its place across the strip and its height.
        player->transform().SetPosition({at.x, at.y, 0.0f});
    }

    Engine engine;
    ScriptedInput* script = nullptr;
    OldPlayerController* player = nullptr;
};

void MeasureFrames(benchmark::State& state, bool aiming) {
    AimWorld world;
    if (aiming) {
        // The constructor has already run frames, so the press is set from the script's current
        // count and not from 0. No release is scripted, which leaves the pointer held.
        world.script->At(world.script->framesFed(), [](Input& input) {
            input.PressPointer({0, 0});
        });
    }
    // Two untimed frames for the press to take hold before the measurement.
    world.Frames(2);
    int frames = 0;
    for (auto _ : state) {
        world.engine.RunFrame(kFrame);
        // Moving the player back is not part of a frame's cost, so the clock stops for it.
        if (++frames % kLap == 0) {
            state.PauseTiming();
            world.BackToStart();
            state.ResumeTiming();
        }
    }
    // If the jump was dropped along the way, some of the timed frames were plain rolling, so the
    // result is reported as an error.
    if (aiming && !world.player->preparingJump()) {
        state.SkipWithError("the player stopped aiming");
    }
}

void BM_PlayerRollingFrame(benchmark::State& state) {
    MeasureFrames(state, false);
}
void BM_PlayerAimingFrame(benchmark::State& state) {
    MeasureFrames(state, true);
}

void BM_PredictPath(benchmark::State& state) {
    // Equal speeds up and forward make a 45 degree launch. Under the gravity below it is back at
    // its starting height after 2 * 6.5 / 9.81, about 1.33 s.
    const glm::vec3 velocity{0.0f, 6.5f, 6.5f};
    for (auto _ : state) {
        // The path is not used afterwards; without this the compiler could drop the work being
        // measured.
        benchmark::DoNotOptimize(
            TrajectoryLine::Predict({0, 1, 0}, velocity, {0, -9.81f, 0}, 0.0f, 1.0f));
    }
}

BENCHMARK(BM_PlayerRollingFrame);
BENCHMARK(BM_PlayerAimingFrame);
BENCHMARK(BM_PredictPath);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
