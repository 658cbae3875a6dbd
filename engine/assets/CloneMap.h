#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace brickfall {

// Originals of one instantiation and their clones, so references that point inside the
// cloned tree are moved onto the clone while references outside it stay as they were.
// Filled while the tree is cloned, sealed once, then only looked up: a sorted array costs
// a clone one allocation where a hash map cost one per object.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) {
        _clones.emplace_back(Key(original.Id()), &clone);
        _sealed = false;
    }

    // Call once every clone is added, before the first Remap.
    void Seal() {
        std::sort(_clones.begin(), _clones.end(),
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
        _sealed = true;
    }

    // The clone of `original`, or `original` itself when it lies outside the cloned tree.
    template <class T>
    T* Remap(T* original) const {
        assert(_sealed && "a clone map is sealed before it is looked up");
        if (!original) {
            return nullptr;
        }
        const std::uint64_t key = Key(static_cast<const Object*>(original)->Id());
        const auto found = std::lower_bound(
            _clones.begin(), _clones.end(), key,
            [](const Entry& entry, std::uint64_t wanted) { return entry.first < wanted; });
        return found == _clones.end() || found->first != key ? original
                                                             : dynamic_cast<T*>(found->second);
    }

private:
    using Entry = std::pair<std::uint64_t, Object*>;

    static std::uint64_t Key(ObjectId id) {
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    }

    std::vector<Entry> _clones;
    bool _sealed = true;
};

}  // namespace brickfall
