#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/events/examples/EventNode.h"

namespace brickfall {

// Example source: when first enabled, raises a greeting with `text` on its node.
class EventRaiser : public Behaviour {
public:
    static void Describe(TypeBuilder<EventRaiser>& type) {
        type.Field("_node", &EventRaiser::_node).Field("text", &EventRaiser::text);
    }

    std::string text;

protected:
    void Start() override;

private:
    Ref<EventNode> _node;
};

}  // namespace brickfall
