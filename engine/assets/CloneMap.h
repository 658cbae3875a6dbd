#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace brickfall {

// Originals of one instantiation and their clones, so references that point inside the
// cloned tree are moved onto the clone while references outside it stay as they were.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) { _clones[Key(original.Id())] = &clone; }

    // The clone of `original`, or `original` itself when it lies outside the cloned tree.
    template <class T>
    T* Remap(T* original) const {
        if (!original) {
            return nullptr;
        }
        const auto found = _clones.find(Key(static_cast<const Object*>(original)->Id()));
        return found == _clones.end() ? original : dynamic_cast<T*>(found->second);
    }

private:
    static std::uint64_t Key(ObjectId id) {
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    }

    std::unordered_map<std::uint64_t, Object*> _clones;
};

}  // namespace brickfall
