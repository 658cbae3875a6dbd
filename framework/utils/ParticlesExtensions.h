#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class ParticleSystem;

class ParticlesExtensions {
public:
    // Particles emitted from now on start with this one colour; live ones keep theirs.
    static void SetColor(ParticleSystem& particles, const glm::vec4& color);
};

}  // namespace brickfall
