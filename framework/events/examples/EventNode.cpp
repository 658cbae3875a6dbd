/*
 * Links the node's dispatcher below its parent's on Awake and unlinks it on destruction; without a
 * parent, neither happens.
 */
#include "framework/events/examples/EventNode.h"

namespace brickfall {

void EventNode::Awake() {
    if (EventNode* parent = _parent.Get()) {
        parent->dispatcher().AddDispatcher(_dispatcher);
    }
}

void EventNode::OnDestroy() {
    if (EventNode* parent = _parent.Get()) {
        parent->dispatcher().RemoveDispatcher(_dispatcher);
    }
}

}  // namespace brickfall
