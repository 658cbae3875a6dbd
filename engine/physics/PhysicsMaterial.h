#pragma once

namespace brickfall {

// Surface response of a collider. When two meet, friction is averaged and the larger
// bounciness wins.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace brickfall
