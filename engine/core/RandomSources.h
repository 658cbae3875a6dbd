#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Random.h"

namespace brickfall {

// Every random source of one engine, from one seed: the engine's own generator and side
// streams for layers that keep a generator apart (so their draws never shift the engine's
// sequence). Seeding reseeds them all, so a seeded run repeats whatever was drawn before.
class RandomSources {
public:
    // Seeded from the clock.
    RandomSources();
    RandomSources(const RandomSources&) = delete;
    RandomSources& operator=(const RandomSources&) = delete;

    std::uint64_t seed() const { return _seed; }
    void Seed(std::uint64_t seed);

    // What Engine::random() answers.
    Random& primary() { return _primary; }
    // The side stream with this number, made on first use; each user keeps to a number of
    // its own (from 1).
    Random& Stream(std::uint32_t stream);

private:
    static std::uint64_t StreamSeed(std::uint64_t seed, std::uint32_t stream);

    std::uint64_t _seed;
    Random _primary;
    std::map<std::uint32_t, Random> _streams;
};

}  // namespace brickfall
