#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/utils/FisherYatesShuffle.h"

namespace brickfall {

class Engine;

class Utils {
public:
    // The engine's side stream that Utils draws from.
    static constexpr std::uint32_t kRandomStream = 1;

    // Shuffles with the framework's generator of the engine.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine& engine) {
        FisherYatesShuffle(list, Rng(engine));
    }

    // One per engine, seeded from the engine's seed (and reseeded with it).
    static Random& Rng(Engine& engine);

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
