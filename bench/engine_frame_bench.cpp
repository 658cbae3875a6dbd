// Cost of the engine's frame: many behaviours updating, many sequences resuming.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace brickfall {
namespace {

// Both hooks run each frame, so a frame with 1,000 awake tickers makes 2,000 calls, though the
// benchmarks count a ticker as one item.
class Ticker : public Behaviour {
public:
    std::int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

Coroutine EveryFrame(std::int64_t& resumes) {
    while (true) {
        // Waits before it counts, so each pass through the loop is one resume. The counter is held
        // by reference and must outlive the last of them.
        co_await NextFrame();
        ++resumes;
    }
}

void HeadlessFrameWith1000Behaviours(benchmark::State& state) {
    Engine engine;
    for (int index = 0; index < 1000; ++index) {
        engine.CreateGameObject("ticker").AddComponent<Ticker>();
    }
    engine.RunFrame();  // pending Starts out of the way
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(HeadlessFrameWith1000Behaviours);

// As in a real level: a few behaviours awake among many asleep (disabled, or on inactive
// objects like the buildings no racer has reached yet).
void HeadlessFrameWith100AwakeAnd10000Asleep(benchmark::State& state) {
    Engine engine;
    GameObject& asleep = engine.CreateGameObject("asleep");
    for (int index = 0; index < 10000; ++index) {
        GameObject& object = engine.CreateGameObject("ticker");
        Ticker& ticker = *object.AddComponent<Ticker>();
        // Half sleep by being disabled, half by hanging under the object switched off below, which
        // puts 5,000 to sleep in one call.
        if (index % 2 == 0) {
            ticker.SetEnabled(false);
        } else {
            object.transform().SetParent(&asleep.transform(), false);
        }
    }
    asleep.SetActive(false);
    for (int index = 0; index < 100; ++index) {
        engine.CreateGameObject("awake").AddComponent<Ticker>();
    }
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
    // Only the 100 awake ones count as items, so time spent on the 10,000 asleep shows as a lower
    // rate.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(HeadlessFrameWith100AwakeAnd10000Asleep);

// A level built and torn down before a frame ran: behaviours leave straight from the queue.
void CreateAndDestroyBeforeAFrame(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        GameObject& level = engine.CreateGameObject("level");
        for (int index = 0; index < count; ++index) {
            GameObject& child = engine.CreateGameObject("ticker");
            child.AddComponent<Ticker>();
            child.transform().SetParent(&level.transform(), false);
        }
        // The children hang under level, so this one call takes them all.
        engine.DestroyImmediate(level);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Two sizes show how the cost grows: if leaving took longer the longer the queue is, items per
// second would fall at 10,000.
BENCHMARK(CreateAndDestroyBeforeAFrame)->Arg(1000)->Arg(10000);

void Resume10000WaitingSequences(benchmark::State& state) {
    Engine engine;
    Ticker& owner = *engine.CreateGameObject("owner").AddComponent<Ticker>();
    std::int64_t resumes = 0;
    for (int index = 0; index < 10000; ++index) {
        owner.StartCoroutine(EveryFrame(resumes));
    }
    // One untimed frame keeps first-frame work out of the measured loop.
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(Resume10000WaitingSequences);

void CheckTimedSequencesNotYetDue(benchmark::State& state) {
    Engine engine;
    Ticker& owner = *engine.CreateGameObject("owner").AddComponent<Ticker>();
    // A billion seconds, over 31 years, won't come due during a run, so no sequence resumes in the
    // loop. The lambda captures nothing, so its coroutines don't depend on it staying alive.
    auto sleeper = []() -> Coroutine { co_await WaitForSeconds{1e9f}; };
    for (int index = 0; index < 10000; ++index) {
        owner.StartCoroutine(sleeper());
    }
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(CheckTimedSequencesNotYetDue);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
