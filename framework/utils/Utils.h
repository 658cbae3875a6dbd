#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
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

    // The object's component of type T, attached first when it has none.
    template <class T>
    static T* AddComponentIfNotFound(GameObject& object) {
        T* existing = object.GetComponent<T>();
        return existing ? existing : object.AddComponent<T>();
    }
};

// The object's component of type T, or nullptr.
template <class T>
T* GetRequiredComponent(const GameObject& object) {
    return object.GetComponent<T>();
}

}  // namespace brickfall
