#include "engine/core/Random.h"

#include <algorithm>

namespace brickfall {
namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
// Value() keeps 24 bits: exactly what a float holds, so every step is exact.
constexpr int kValueBits = 24;
constexpr float kValueMax = static_cast<float>((1u << kValueBits) - 1u);

// Spreads neighbouring seeds (0, 1, 2...) into unrelated generator states.
std::uint64_t SplitMix64(std::uint64_t& state) {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

std::uint32_t RotateRight(std::uint32_t value, std::uint32_t rotation) {
    return (value >> rotation) | (value << ((32u - rotation) & 31u));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mixer = seed;
    const std::uint64_t initialState = SplitMix64(mixer);
    const std::uint64_t stream = SplitMix64(mixer);
    _state = 0;
    _increment = (stream << 1u) | 1u;
    NextUInt();
    _state += initialState;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t previous = _state;
    _state = previous * kPcgMultiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((previous >> 18u) ^ previous) >> 27u);
    return RotateRight(xorShifted, static_cast<std::uint32_t>(previous >> 59u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    if (span <= 1) {
        return minInclusive;
    }
    const std::uint32_t offset = NextBelow(static_cast<std::uint32_t>(span));
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const double t = Value();
    const double span = static_cast<double>(max) - static_cast<double>(min);
    // Interpolating from the nearer end makes t == 0 and t == 1 land exactly on the ends.
    const double value = t < 0.5 ? min + span * t : max - span * (1.0 - t);
    // The span itself may be rounded; never let that push a result past an end.
    return std::clamp(static_cast<float>(value), min, max);
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> (32 - kValueBits)) / kValueMax;
}

// Rejects the few low draws that would make some results more likely than others.
std::uint32_t Random::NextBelow(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    std::uint32_t draw = NextUInt();
    while (draw < threshold) {
        draw = NextUInt();
    }
    return draw % bound;
}

}  // namespace brickfall
