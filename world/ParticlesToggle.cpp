/*
 * Plays or stops each listed particle system that still exists, passing over empty references.
 */
#include "world/ParticlesToggle.h"

#include "engine/render/ParticleSystem.h"

namespace brickfall {

void ParticlesToggle::StartEmmit() {
    for (const Ref<ParticleSystem>& particles : _particles) {
        if (ParticleSystem* live = particles.Get()) {
            live->Play();
        }
    }
}

void ParticlesToggle::StopEmmit() {
    for (const Ref<ParticleSystem>& particles : _particles) {
        if (ParticleSystem* live = particles.Get()) {
            live->Stop();
        }
    }
}

// Maps the method names to their members on top of Behaviour's own table. The table is static, so
// it is built once and the returned reference stays valid.
const MethodTable& ParticlesToggle::Methods() const {
    static const MethodTable table = MethodTable::Of<ParticlesToggle>(
        Behaviour::Methods(),
        {{"StartEmmit", &ParticlesToggle::StartEmmit}, {"StopEmmit", &ParticlesToggle::StopEmmit}});
    return table;
}

}  // namespace brickfall
