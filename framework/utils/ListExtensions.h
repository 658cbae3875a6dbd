#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Random.h"

namespace brickfall {

// In-place rearrangements of a list. Bad indexes log an error and leave the list as it was.
class ListExtensions {
public:
    template <class T>
    static void Swap(std::vector<T>& list, int first, int second) {
        if (!CanSwap(list.size(), first, second)) {
            return;
        }
        std::iter_swap(list.begin() + first, list.begin() + second);
    }

    // A positive offset moves the last `offset` elements to the front, a negative one moves
    // the first |offset| elements to the end.
    template <class T>
    static void Shift(std::vector<T>& list, int offset) {
        if (offset == 0 || !CanShift(list.size(), offset)) {
            return;
        }
        const auto pivot = offset > 0 ? list.end() - offset : list.begin() + (-offset);
        std::rotate(list.begin(), pivot, list.end());
    }

    // Swaps each element with one drawn from the whole list. Unlike Utils::Shuffle, this
    // does not make every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list, Random& engineRandom) {
        const auto count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            std::iter_swap(list.begin() + i, list.begin() + engineRandom.Range(0, count));
        }
    }

    // Exchanges the inclusive ranges [baseFirstIndex, baseSecondIndex] and
    // [destFirstIndex, destSecondIndex]; they may differ in length but not overlap, and
    // whatever lies between them stays in place.
    template <class T>
    static void SwapRange(std::vector<T>& list, int baseFirstIndex, int baseSecondIndex,
                          int destFirstIndex, int destSecondIndex) {
        if (!CanSwapRange(list.size(), baseFirstIndex, baseSecondIndex, destFirstIndex,
                          destSecondIndex)) {
            return;
        }
        const bool baseFirst = baseFirstIndex < destFirstIndex;
        const auto lower = list.begin() + (baseFirst ? baseFirstIndex : destFirstIndex);
        const auto lowerEnd = list.begin() + (baseFirst ? baseSecondIndex : destSecondIndex) + 1;
        const auto upper = list.begin() + (baseFirst ? destFirstIndex : baseFirstIndex);
        const auto upperEnd = list.begin() + (baseFirst ? destSecondIndex : baseSecondIndex) + 1;
        // [lower][middle][upper] -> [upper][lower][middle] -> [upper][middle][lower]
        std::rotate(lower, upper, upperEnd);
        const auto movedLower = lower + (upperEnd - upper);
        std::rotate(movedLower, movedLower + (lowerEnd - lower), upperEnd);
    }

private:
    static bool CanSwap(std::size_t count, int first, int second);
    static bool CanShift(std::size_t count, int offset);
    static bool CanSwapRange(std::size_t count, int baseFirstIndex, int baseSecondIndex,
                             int destFirstIndex, int destSecondIndex);
};

}  // namespace brickfall
