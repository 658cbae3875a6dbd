#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineHandle.h"

namespace brickfall {

class Behaviour;

// Calls made on the frame after they are asked for, in the order they were asked for.
// Separate timed sequences that wait one frame each would not keep that order: the
// scheduler resumes them by the slot each happened to take. A behaviour keeps one of these
// as a member and its calls end with it.
class NextFrameCalls {
public:
    void Add(Behaviour& owner, std::function<void()> call);
    // Makes now the calls that are already due, oldest first, so something done at once
    // is heard after what was asked for earlier.
    void RunDue(Behaviour& owner);

private:
    struct Pending {
        std::function<void()> call;
        std::int64_t dueFrame;
    };

    Coroutine Deliver(Behaviour& owner);

    std::deque<Pending> _pending;
    CoroutineHandle _delivery;
};

}  // namespace brickfall
