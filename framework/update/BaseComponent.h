#pragma once

#include <cstdint>
#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/update/ScriptExecutionOrderAttribute.h"

namespace brickfall {

class UpdateSystem;

// A component called by the UpdateSystem instead of by the engine: per frame with the
// frame time scaled for its layer, per physics step, and per frame after all per-frame
// updates, each only when its flag is set. It registers when created and unregisters when
// destroyed; subclasses that override Awake or OnDestroy call these.
//
// The bucket (0..255, lower first) is the class's ScriptExecutionOrder() when it has one,
// else executionOrder(). It is fixed when the component registers. This order is the
// update system's alone; Behaviour::ExecutionOrder() stays the engine's pass order.
class BaseComponent : public Behaviour {
public:
    bool updateable = false;
    bool fixedUpdateable = false;
    bool lateUpdateable = false;

    std::uint8_t executionOrder() const { return _executionOrder; }
    // A registered component keeps its bucket; the new order counts at its next
    // registration.
    void SetExecutionOrder(std::uint8_t order) { _executionOrder = order; }

    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    // None unless the class fixes the bucket of all its instances.
    virtual std::optional<ScriptExecutionOrderAttribute> ScriptExecutionOrder() const {
        return std::nullopt;
    }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("updateable", &BaseComponent::updateable)
            .Field("fixedUpdateable", &BaseComponent::fixedUpdateable)
            .Field("lateUpdateable", &BaseComponent::lateUpdateable)
            .Field("_executionOrder", &BaseComponent::_executionOrder);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint8_t _executionOrder = 0;
    // The system this component registered with, so destruction leaves that one.
    Ref<UpdateSystem> _updateSystem;
};

}  // namespace brickfall
