#pragma once

#include <cstdint>

namespace brickfall {

// Index and generation of a slot in the object table; index 0 is the empty id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsEmpty() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace brickfall
