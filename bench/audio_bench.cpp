// The sound's cost per 60 fps frame when a building collapses: mixing every voice the mixer
// has (a collapse cannot keep more busy), with the slow-motion low-pass on, and the
// collapse's own listening (each piece's change of momentum) over a large building.

#include <benchmark/benchmark.h>

#include "app/GameAssets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "world/BuildingSounds.h"

namespace brickfall::bench {
namespace {

constexpr std::size_t kFrameSamples = SoundClip::kSampleRate / 60;

std::shared_ptr<const SoundClip> ShippedClip(Engine& engine, const char* file) {
    const auto assets = GameAssets::DefaultFolder();
    return Audio::Of(engine).Load(*assets / "sounds" / file);
}

void MixOneFrameWithEveryVoiceBusy(benchmark::State& state) {
    Engine engine;
    Mixer mixer(static_cast<std::size_t>(state.range(0)));
    const auto impact = ShippedClip(engine, "brick_impact.wav");
    const auto rumble = ShippedClip(engine, "building_collapse.wav");
    mixer.PlayMusic(ShippedClip(engine, "music_city.wav"), 0.35f);
    mixer.SetEffectsCutoff(900.0f);
    mixer.SetEffectsPitch(0.8f);
    std::vector<float> out(kFrameSamples * 2);
    for (auto _ : state) {
        // Keep every voice busy, as the loudest hits of a collapse would.
        while (mixer.playingVoices() < mixer.maxVoices()) {
            mixer.Play(mixer.playingVoices() % 2 ? impact : rumble,
                       {.volume = 0.6f, .pitch = 1.1f, .pan = 0.3f, .loop = true});
        }
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.playingVoices());
}
BENCHMARK(MixOneFrameWithEveryVoiceBusy)->Arg(Mixer::kDefaultVoices)->Arg(64);

void ListenToACollapsingBuilding(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<Rigidbody>> pieces;
    for (int index = 0; index < state.range(0); ++index) {
        GameObject& piece = engine.CreateGameObject("Piece");
        pieces.emplace_back(piece.AddComponent<Rigidbody>());
    }
    BuildingSounds sounds;
    sounds.OnBreakLoose(engine, {0, 0, 0}, pieces);
    for (auto _ : state) {
        sounds.Listen(engine, pieces, 0.0f);
    }
}
BENCHMARK(ListenToACollapsingBuilding)->Arg(40)->Arg(200);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
