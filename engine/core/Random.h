#pragma once

#include <cstdint>

namespace brickfall {

// The engine's pseudo-random source. The generator is our own (PCG32 seeded through
// splitmix64) so that a seed replays the same sequence on every compiler and platform.
class Random {
public:
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); min when the range holds at most one value,
    // in which case nothing is drawn.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends reachable; min when max <= min, without a draw.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t NextBelow(std::uint32_t bound);

    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace brickfall
