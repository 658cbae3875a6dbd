#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace brickfall {

// Starts and stops a list of particle effects, for animation events and controls in the
// templates.
class ParticlesToggle : public Behaviour {
public:
    void StartEmmit();
    void StopEmmit();

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<ParticlesToggle>& type) {
        type.Field("_particles", &ParticlesToggle::_particles);
    }

private:
    std::vector<Ref<ParticleSystem>> _particles;
};

}  // namespace brickfall
