#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/utils/FisherYatesShuffle.h"

namespace brickfall {

class Engine;

class RandomUtils {
public:
    // The engine's side stream that RandomUtils' Shuffle draws from.
    static constexpr std::uint32_t kRandomStream = 2;

    static bool RandomBool(Random& engineRandom);
    // -1 or +1.
    static int RandomSign(Random& engineRandom);

    // None, with an error, for an empty list.
    template <class T>
    static std::optional<T> PickRandom(const std::vector<T>& list, Random& engineRandom) {
        if (list.empty()) {
            Log::Error("Can't pick a random element, the list is empty");
            return std::nullopt;
        }
        const int index = engineRandom.Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Shuffles with this class's own generator of the engine, apart from the one Utils uses.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine& engine) {
        FisherYatesShuffle(list, Rng(engine));
    }

    // One per engine, seeded from the engine's seed (and reseeded with it).
    static Random& Rng(Engine& engine);
};

}  // namespace brickfall
