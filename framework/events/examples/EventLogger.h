#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/events/examples/EventNode.h"

namespace brickfall {

class RaisedEvent;
struct GreetingEvent;

// Example listener on a node's dispatcher while enabled: greetings only, or with
// `_everything` every event as a default listener. Logs and keeps what it heard.
class EventLogger : public Behaviour {
public:
    const std::vector<std::string>& heard() const { return _heard; }
    void OnGreeting(const GreetingEvent& greeting);
    void OnAnyEvent(const RaisedEvent& event);

    static void Describe(TypeBuilder<EventLogger>& type) {
        type.Field("_node", &EventLogger::_node).Field("_everything", &EventLogger::_everything);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard(std::string what);

    Ref<EventNode> _node;
    bool _everything = false;
    std::vector<std::string> _heard;
};

}  // namespace brickfall
