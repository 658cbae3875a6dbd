/*
 * Looks up the messenger in Awake, which has to come before OnEnable uses it, then registers when
 * enabled and unregisters when disabled. Without a messenger it hears nothing and logs nothing.
 */
#include "framework/messaging/examples/PingListener.h"

#include "framework/ServiceLocator.h"
#include "framework/messaging/MessengerSystem.h"
#include "framework/messaging/examples/PingEvent.h"

namespace brickfall {

void PingListener::OnPing(const PingEvent& ping) {
    _heard.push_back(ping.number);
}

void PingListener::Awake() {
    _messenger = ServiceLocator::GetSystem<MessengerSystem>(engine());
}

void PingListener::OnEnable() {
    if (MessengerSystem* messenger = _messenger.Get()) {
        messenger->AddListener(Callback<PingEvent>::Of<&PingListener::OnPing>(*this), priority);
    }
}

void PingListener::OnDisable() {
    if (MessengerSystem* messenger = _messenger.Get()) {
        // Removes by object, so callbacks added later in OnEnable need no matching line here.
        messenger->RemoveListeners(*this);
    }
}

}  // namespace brickfall
