/*
 * Ties a component's life to the update system: waking joins it, destruction leaves the system it
 * joined.
 */
#include "framework/update/BaseComponent.h"

#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/update/UpdateSystem.h"

namespace brickfall {

void BaseComponent::Awake() {
    // Must come before Register, which reads the order to pick the bucket; a class order
    // overwrites the instance's own.
    if (const std::optional<ScriptExecutionOrderAttribute> order = ScriptExecutionOrder()) {
        _executionOrder = order->GetOrder();
    }
    UpdateSystem* system = ServiceLocator::GetSystem<UpdateSystem>(engine());
    if (!system) {
        Log::Error("No UpdateSystem to register with: this component will not be updated", this);
        return;
    }
    _updateSystem = system;
    system->Register(this);
}

void BaseComponent::OnDestroy() {
    if (UpdateSystem* system = _updateSystem.Get()) {
        system->Unregister(this);
    }
}

}  // namespace brickfall
