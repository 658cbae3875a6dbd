#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

namespace brickfall {

// Fisher–Yates from the end: every permutation is equally likely, and lists of 0 or 1
// elements draw nothing from the generator.
template <class T>
void FisherYatesShuffle(std::vector<T>& list, Random& rng) {
    for (auto n = static_cast<int>(list.size()); n > 1;) {
        const int k = rng.Range(0, n);
        n -= 1;
        std::iter_swap(list.begin() + k, list.begin() + n);
    }
}

}  // namespace brickfall
