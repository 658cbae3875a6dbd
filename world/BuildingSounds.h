#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace brickfall {

class Engine;
class Rigidbody;

// A building's collapse as heard: one rumble when it breaks loose, then, while its pieces
// settle, the hardest hit of each moment as a brick impact as loud as that hit, with a short
// gap between impacts, so many falling pieces sound like a collapse and not a machine gun.
class BuildingSounds {
public:
    static constexpr float kListenSeconds = 3.0f;
    static constexpr float kImpactGapSeconds = 0.07f;
    // A piece's change of momentum (kg m/s) within one frame that counts as a hit, and the
    // one that sounds at full volume.
    static constexpr float kQuietestHit = 1.5f;
    static constexpr float kLoudestHit = 12.0f;

    void OnBreakLoose(Engine& engine, const glm::vec3& where,
                      const std::vector<Ref<Rigidbody>>& pieces);
    // Each frame while the pieces settle.
    void Listen(Engine& engine, const std::vector<Ref<Rigidbody>>& pieces, float deltaTime);

private:
    struct Hit {
        float strength = 0.0f;
        glm::vec3 where{0.0f};
    };
    Hit HardestHit(const std::vector<Ref<Rigidbody>>& pieces);

    std::vector<glm::vec3> _lastVelocities;
    float _listenLeft = 0.0f;
    float _sinceImpact = kImpactGapSeconds;
};

}  // namespace brickfall
