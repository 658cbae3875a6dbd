#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "framework/update/BaseComponent.h"

namespace brickfall {

// Moves its object at a constant world velocity, on the update system's per-frame call
// (so its layer's time scale and play flag apply).
class LinearMover : public BaseComponent {
public:
    glm::vec3 velocity{0.0f};

    void OnUpdate(float deltaTime) override;

    static void Describe(TypeBuilder<LinearMover>& type) {
        BaseComponent::Describe(type);
        type.Field("velocity", &LinearMover::velocity);
    }
};

}  // namespace brickfall
