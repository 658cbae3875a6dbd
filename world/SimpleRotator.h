#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// Decoration: turns its object each frame about the world axes.
class SimpleRotator : public Behaviour {
public:
    // Degrees per second about world x, y and z.
    glm::vec3 rotationPerAxis{0.0f};

    static void Describe(TypeBuilder<SimpleRotator>& type) {
        type.Field("rotationPerAxis", &SimpleRotator::rotationPerAxis);
    }

protected:
    void Update() override;
};

}  // namespace brickfall
