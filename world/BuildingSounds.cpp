/*
 * Turns sudden velocity changes of a building's pieces into impact sounds for a short time after
 * it breaks loose. OnBreakLoose has to run first, as it opens the listening time and sizes the
 * velocity list. HardestHit matches that list to the pieces by index, so callers must keep the
 * pieces in the same order between calls.
 */
#include "world/BuildingSounds.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/sound/SoundSystem.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

void BuildingSounds::OnBreakLoose(Engine& engine, const glm::vec3& where,
                                  const std::vector<Ref<Rigidbody>>& pieces) {
    SoundSystem::PlayCue(engine, "building_collapse", where);
    // Starting from zero makes the first Listen count a piece's whole speed as change.
    _lastVelocities.assign(pieces.size(), glm::vec3(0.0f));
    _listenLeft = kListenSeconds;
}

void BuildingSounds::Listen(Engine& engine, const std::vector<Ref<Rigidbody>>& pieces,
                            float deltaTime) {
    if (_listenLeft <= 0.0f) {
        return;
    }
    _listenLeft -= deltaTime;
    _sinceImpact += deltaTime;
    // Measured even during the gap, so the stored velocities stay one frame old and changes don't
    // pile up into a false hit.
    const Hit hit = HardestHit(pieces);
    SoundSystem* sounds = SoundSystem::Of(engine);
    if (!sounds || hit.strength < kQuietestHit || _sinceImpact < kImpactGapSeconds) {
        return;
    }
    _sinceImpact = 0.0f;
    // A strength of 6 plays at 0.5; from 12 upwards it stays at 1.
    sounds->Play("brick_impact", hit.where, std::min(hit.strength / kLoudestHit, 1.0f));
}

BuildingSounds::Hit BuildingSounds::HardestHit(const std::vector<Ref<Rigidbody>>& pieces) {
    Hit hardest;
    const std::size_t count = std::min(pieces.size(), _lastVelocities.size());
    for (std::size_t index = 0; index < count; ++index) {
        const Rigidbody* body = pieces[index].Get();
        if (!body) {
            continue;
        }
        const glm::vec3 velocity = body->velocity();
        const float strength = body->mass() * glm::length(velocity - _lastVelocities[index]);
        _lastVelocities[index] = velocity;
        if (strength > hardest.strength) {
            hardest = {strength, body->transform().position()};
        }
    }
    return hardest;
}

}  // namespace brickfall
