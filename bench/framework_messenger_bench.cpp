#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "framework/events/EventDispatcher.h"
#include "framework/messaging/MessengerSystem.h"

namespace brickfall::bench {
namespace {

struct Tick : IGameEvent {
    int value = 1;
};

// A listener that does the least a real one would: reads the event.
class Counter : public Behaviour {
public:
    long long total = 0;
    void OnTick(const Tick& tick) { total += tick.value; }
};

constexpr int kListeners = 1000;

// One send reaching 1,000 listeners. Argument: how many priorities they are spread over
// (1: all Normal; 3: High, Normal and Low in turn).
void BM_MessengerSendTo1000Listeners(benchmark::State& state) {
    Engine engine;
    auto& messenger = *engine.CreateGameObject("Messenger").AddComponent<MessengerSystem>();
    const int priorities = static_cast<int>(state.range(0));
    for (int at = 0; at < kListeners; ++at) {
        auto* counter = engine.CreateGameObject("c" + std::to_string(at)).AddComponent<Counter>();
        messenger.AddListener(Callback<Tick>::Of<&Counter::OnTick>(*counter),
                              static_cast<Priority>(at % priorities));
    }
    const Tick tick;
    for (auto _ : state) {
        messenger.Send(tick);
    }
    state.counters["ns_per_listener"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kListeners,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MessengerSendTo1000Listeners)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same 1,000 listeners on a plain dispatcher, for comparison.
void BM_DispatcherRaiseTo1000Listeners(benchmark::State& state) {
    Engine engine;
    EventDispatcher dispatcher;
    for (int at = 0; at < kListeners; ++at) {
        auto* counter = engine.CreateGameObject("c" + std::to_string(at)).AddComponent<Counter>();
        dispatcher.AddListener(EventDelegate<Tick>::Of<&Counter::OnTick>(*counter));
    }
    const Tick tick;
    for (auto _ : state) {
        dispatcher.Raise(tick);
    }
}
BENCHMARK(BM_DispatcherRaiseTo1000Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brickfall::bench

BENCHMARK_MAIN();
