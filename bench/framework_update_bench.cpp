// Cost of the update system's per-frame pass (bucket walk, layer and activity filters, weak
// handles) against calling the same components from a plain list in the same order.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "framework/update/UpdateSystem.h"

namespace brickfall {
namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Accumulator : public BaseComponent {
public:
    Accumulator() { updateable = true; }
    void OnUpdate(float deltaTime) override { total += deltaTime; }
    float total = 0.0f;
};

// 10,000 accumulators spread over all 256 buckets, registered with a ready registry's update
// system; `inCallOrder` lists them as the system calls them.
struct World {
    World() {
        ServiceLocator::Instance(engine);
        system = ServiceLocator::AddSystem<UpdateSystem>(engine);
        std::vector<std::vector<BaseComponent*>> byBucket(UpdateSystem::kBucketCount);
        for (int index = 0; index < kComponents; ++index) {
            GameObject& object = engine.CreateGameObject("accumulator");
            object.SetActive(false);  // not awake yet, so the order is set before it registers
            auto* accumulator = object.AddComponent<Accumulator>();
            const auto bucket = static_cast<std::uint8_t>(index % UpdateSystem::kBucketCount);
            accumulator->SetExecutionOrder(bucket);
            object.SetActive(true);
            byBucket[bucket].push_back(accumulator);
        }
        for (const auto& bucket : byBucket) {
            inCallOrder.insert(inCallOrder.end(), bucket.begin(), bucket.end());
        }
        engine.RunFrame(kFrame);  // the registry becomes ready
    }

    Engine engine;
    UpdateSystem* system = nullptr;
    std::vector<BaseComponent*> inCallOrder;
};

void UpdateSystemPass10000In256Buckets(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.system->OnUpdate();
    }
    benchmark::DoNotOptimize(world.inCallOrder.front());
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(UpdateSystemPass10000In256Buckets);

void PlainLoop10000SameComponents(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (BaseComponent* component : world.inCallOrder) {
            component->OnUpdate(kFrame);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(PlainLoop10000SameComponents);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
