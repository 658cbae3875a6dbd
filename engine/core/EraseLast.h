#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace brickfall {

// Removes the last occurrence of `value`, keeping the order of the rest. Lists of things
// that leave in the reverse of the order they came (a destroyed tree releases its children
// last first) stay cheap to empty this way.
template <class T, class U>
void EraseLast(std::vector<T>& list, const U& value) {
    const auto found = std::find(list.rbegin(), list.rend(), value);
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}

}  // namespace brickfall
