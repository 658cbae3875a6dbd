#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/messaging/MessengerSystem.h"
#include "framework/messaging/Priority.h"

namespace brickfall {

struct PingEvent;

// Example listener: listens for pings at its priority while enabled and keeps the numbers
// it heard.
class PingListener : public Behaviour {
public:
    Priority priority = Priority::Normal;

    const std::vector<int>& heard() const { return _heard; }
    void OnPing(const PingEvent& ping);

    static void Describe(TypeBuilder<PingListener>& type) {
        type.Field("priority", &PingListener::priority);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<MessengerSystem> _messenger;
    std::vector<int> _heard;
};

}  // namespace brickfall
