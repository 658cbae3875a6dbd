/*
 * Raises one greeting through the node's dispatcher at start, or does nothing when no node
 * resolves.
 */
#include "framework/events/examples/EventRaiser.h"

#include "framework/events/examples/EventNode.h"
#include "framework/events/examples/GreetingEvent.h"

namespace brickfall {

void EventRaiser::Start() {
    if (EventNode* node = _node.Get()) {
        node->dispatcher().Raise(GreetingEvent{text});
    }
}

}  // namespace brickfall
