#pragma once

#include "framework/events/BoundMethod.h"
#include "framework/messaging/Priority.h"

namespace brickfall {

// One registration in the messenger's table: the callback, without its event type, and
// when in a delivery it is called.
struct Listener {
    BoundMethod callback;
    Priority priority;
};

}  // namespace brickfall
