/*
 * Fills the given registry with pairs of a component type and its text name, and keeps no state of
 * its own.
 */
#include "framework/messaging/MessagingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/events/examples/EventLogger.h"
#include "framework/events/examples/EventNode.h"
#include "framework/events/examples/EventRaiser.h"
#include "framework/messaging/MessengerSystem.h"
#include "framework/messaging/examples/PingListener.h"
#include "framework/messaging/examples/PingSender.h"
#include "framework/utils/examples/ParticleColorCycle.h"

namespace brickfall {

void MessagingTypes::Register(TypeRegistry& registry) {
    // The string is the name data refers to, separate from the C++ class name, so changing it cuts
    // off data that still holds the old one.
    registry.AddComponent<MessengerSystem>("MessengerSystem");
    registry.AddComponent<PingSender>("PingSender");
    registry.AddComponent<PingListener>("PingListener");
    registry.AddComponent<EventNode>("EventNode");
    registry.AddComponent<EventLogger>("EventLogger");
    registry.AddComponent<EventRaiser>("EventRaiser");
    registry.AddComponent<ParticleColorCycle>("ParticleColorCycle");
}

}  // namespace brickfall
