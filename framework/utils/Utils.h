#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "framework/utils/FisherYatesShuffle.h"

namespace brickfall {

class Utils {
  public:
    // Shuffles with the application-wide generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        FisherYatesShuffle(list, Rng());
    }

    // Created on first use, seeded from the clock.
    static Random& Rng();
    // Headless runs and tests reseed it to replay the same shuffles.
    static void SeedRng(std::uint64_t seed);
};

}  // namespace brickfall
