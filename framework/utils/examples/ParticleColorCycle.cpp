/*
 * Runs an endless coroutine that sets the particle start colour, waits the interval and moves on
 * to the next colour.
 */
#include "framework/utils/examples/ParticleColorCycle.h"

#include "engine/render/ParticleSystem.h"
#include "framework/utils/ParticlesExtensions.h"

namespace brickfall {

void ParticleColorCycle::Start() {
    // The loop takes a remainder by the colour count, so it must not start with an empty list.
    if (!colors.empty() && interval > 0.0f) {
        StartCoroutine(Cycle(), "Cycle");
    }
}

Coroutine ParticleColorCycle::Cycle() {
    for (std::size_t next = 0;; next = (next + 1) % colors.size()) {
        if (ParticleSystem* particles = _particles.Get()) {
            ParticlesExtensions::SetColor(*particles, colors[next]);
        }
        co_await WaitForSeconds{interval};
    }
}

}  // namespace brickfall
