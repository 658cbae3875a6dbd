#pragma once

namespace brickfall {

// Surface response of a collider. When two meet, their frictions multiply, and so do their
// bouncinesses.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;

    template <class Builder>
    static void Describe(Builder& type) {
        type.Field("friction", &PhysicsMaterial::friction)
            .Field("bounciness", &PhysicsMaterial::bounciness);
    }
};

}  // namespace brickfall
