#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace brickfall {

// Example user of ParticlesExtensions::SetColor: gives the effect the first of `colors` when
// first enabled, then the next one every `interval` seconds, round and round.
class ParticleColorCycle : public Behaviour {
public:
    std::vector<glm::vec4> colors;
    float interval = 1.0f;

    static void Describe(TypeBuilder<ParticleColorCycle>& type) {
        type.Field("_particles", &ParticleColorCycle::_particles)
            .Field("colors", &ParticleColorCycle::colors)
            .Field("interval", &ParticleColorCycle::interval);
    }

protected:
    void Start() override;

private:
    Coroutine Cycle();

    Ref<ParticleSystem> _particles;
};

}  // namespace brickfall
