/*
 * Sends two pings from Start, or logs an error when there is no messenger.
 */
#include "framework/messaging/examples/PingSender.h"

#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/messaging/MessengerSystem.h"
#include "framework/messaging/examples/PingEvent.h"

namespace brickfall {

void PingSender::Start() {
    MessengerSystem* messenger = ServiceLocator::GetSystem<MessengerSystem>(engine());
    if (!messenger) {
        Log::Error("PingSender needs a MessengerSystem in the registry", this);
        return;
    }
    PingEvent ping;
    ping.number = 1;
    messenger->Send(ping);
    // Reusing the object is fine: the first delivery has ended, and a delayed send copies the
    // event.
    ping.number = 2;
    messenger->Send(ping, delay);
}

}  // namespace brickfall
