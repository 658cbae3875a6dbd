#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/events/EventDispatcher.h"

namespace brickfall {

// Example owner of a dispatcher, chained below the dispatcher of its `_parent` node (if any)
// while it lives, so events raised on the parent reach it too.
class EventNode : public Behaviour {
public:
    EventDispatcher& dispatcher() { return _dispatcher; }

    static void Describe(TypeBuilder<EventNode>& type) {
        type.Field("_parent", &EventNode::_parent);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<EventNode> _parent;
    EventDispatcher _dispatcher;
};

}  // namespace brickfall
