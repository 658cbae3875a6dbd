#pragma once

namespace brickfall {

// A behaviour that keeps state of its own past what its object's pose and flags say: told
// when its pooled instance comes back, after those are put back as made, so the next spawn
// starts as a fresh instance would (untouched, locked, no owners).
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void ResetForPool() = 0;
};

}  // namespace brickfall
