#include "engine/core/RandomSources.h"

#include <chrono>

namespace brickfall {
namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

RandomSources::RandomSources() : _seed(ClockSeed()), _primary(_seed) {}

void RandomSources::Seed(std::uint64_t seed) {
    _seed = seed;
    _primary.Seed(seed);
    for (auto& [stream, random] : _streams) {
        random.Seed(StreamSeed(seed, stream));
    }
}

Random& RandomSources::Stream(std::uint32_t stream) {
    return _streams.try_emplace(stream, StreamSeed(_seed, stream)).first->second;
}

// The seed with the stream number folded in: the same seeds the launcher used to give the
// framework's generators, so a seeded run draws as it did.
std::uint64_t RandomSources::StreamSeed(std::uint64_t seed, std::uint32_t stream) {
    return seed ^ (0x5eed'0000ull | stream);
}

}  // namespace brickfall
