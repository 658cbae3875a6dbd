#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/update/BaseComponent.h"

namespace brickfall {

// Keeps its object at the target's position plus an offset, on the update system's
// per-frame call. Put it in a later bucket than whatever moves the target, and it follows
// within the same frame instead of a frame behind.
class TransformFollower : public BaseComponent {
public:
    Ref<Transform> target;
    glm::vec3 offset{0.0f};

    void OnUpdate(float deltaTime) override;

    static void Describe(TypeBuilder<TransformFollower>& type) {
        BaseComponent::Describe(type);
        type.Field("target", &TransformFollower::target)
            .Field("offset", &TransformFollower::offset);
    }
};

}  // namespace brickfall
