#pragma once

#include "engine/core/Lifecycle.h"

namespace brickfall {

// Holds the lifecycle's batch open for one scope, so a whole tree is in place before any
// of its Awakes, and the batch closes even when the build is abandoned.
class LifecycleBatch {
public:
    explicit LifecycleBatch(Lifecycle& lifecycle) : _lifecycle(lifecycle) {
        _lifecycle.BeginBatch();
    }
    ~LifecycleBatch() { _lifecycle.EndBatch(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

private:
    Lifecycle& _lifecycle;
};

}  // namespace brickfall
