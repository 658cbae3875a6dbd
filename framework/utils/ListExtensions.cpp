/*
 * Checks whether a swap, shift or range swap fits a list of a given size, logging the reason for a
 * refusal. The checks see only the count and the indexes or offset, not the elements; an empty
 * list fails all three.
 */
#include "framework/utils/ListExtensions.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"

namespace brickfall {
namespace {

bool IsInside(std::size_t count, int index) {
    // A negative index would wrap to a huge value and fail too; the callers test for negatives
    // first to report them separately.
    return static_cast<std::size_t>(index) < count;
}

}  // namespace

bool ListExtensions::CanSwap(std::size_t count, int first, int second) {
    const int smaller = std::min(first, second);
    if (smaller < 0) {
        Log::Error("Can't swap indexes, negative index : " + std::to_string(smaller));
        return false;
    }
    const int larger = std::max(first, second);
    if (!IsInside(count, larger)) {
        Log::Error("Can't swap indexes, the list is out of range : " + std::to_string(larger) +
                   " > " + std::to_string(count));
        return false;
    }
    return true;
}

bool ListExtensions::CanShift(std::size_t count, int offset) {
    // Widened so that negating the lowest int stays defined.
    const std::int64_t magnitude = offset < 0 ? -static_cast<std::int64_t>(offset) : offset;
    // Three elements allow offsets from -2 to 2; an offset of 3 is refused.
    if (static_cast<std::uint64_t>(magnitude) >= count) {
        Log::Error("Can't shift, the list does not have enough elements");
        return false;
    }
    return true;
}

bool ListExtensions::CanSwapRange(std::size_t count, int baseFirstIndex, int baseSecondIndex,
                                  int destFirstIndex, int destSecondIndex) {
    const auto indexes = {baseFirstIndex, baseSecondIndex, destFirstIndex, destSecondIndex};
    const int smallest = std::min(indexes);
    if (smallest < 0) {
        Log::Error("Can't swap index range, negative index : " + std::to_string(smallest));
        return false;
    }
    const int largest = std::max(indexes);
    if (!IsInside(count, largest)) {
        Log::Error("Can't swap index range, the list is out of range : " + std::to_string(largest) +
                   " > " + std::to_string(count));
        return false;
    }
    // Both ranges include their ends, so first equal to second is a valid range of one.
    if (baseFirstIndex > baseSecondIndex || destFirstIndex > destSecondIndex) {
        Log::Error(
            "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < "
            "destSecondIndex");
        return false;
    }
    // Ranges 0..2 and 2..4 share index 2: 0 <= 4 and 2 <= 2, so they are refused. With 3..4
    // instead, 3 <= 2 fails and they pass.
    if (baseFirstIndex <= destSecondIndex && destFirstIndex <= baseSecondIndex) {
        Log::Error("Can't swap index range, the two ranges overlap");
        return false;
    }
    return true;
}

}  // namespace brickfall
