#pragma once

#include <cstdint>

namespace brickfall {

// Names one running timed sequence in the scheduler; stale handles name nothing.
struct CoroutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsEmpty() const { return generation == 0; }
    friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

}  // namespace brickfall
