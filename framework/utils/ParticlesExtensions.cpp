/*
 * Writes one colour into the particle system's start-colour setting, replacing whatever was there.
 */
#include "framework/utils/ParticlesExtensions.h"

#include "engine/render/ParticleSystem.h"

namespace brickfall {

void ParticlesExtensions::SetColor(ParticleSystem& particles, const glm::vec4& color) {
    particles.settings().startColor = color;
}

}  // namespace brickfall
