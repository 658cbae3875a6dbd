#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

class BuildingPiece;
class Rigidbody;

// Authoring: joins each piece to the neighbours found by short rays across its flagged
// faces, with breakable fixed joints. Run at authoring time, never while racing.
class BuildingJoints : public Behaviour {
public:
    float breakingForce = 200.0f;
    // Raises the probes off the floor of each piece so they don't graze the one below.
    float yOffset = 0.1f;

    void BuildJoints();
    void CleanJoints();

    static void Describe(TypeBuilder<BuildingJoints>& type) {
        type.Field("breakingForce", &BuildingJoints::breakingForce)
            .Field("yOffset", &BuildingJoints::yOffset);
    }

private:
    struct Probe {
        glm::vec3 direction;
        float distance;
    };

    void JoinNeighbours(BuildingPiece& piece);
    std::vector<Probe> ProbesOf(const BuildingPiece& piece, Rigidbody& body) const;
    std::vector<glm::vec3> ProbeStarts(const BuildingPiece& piece) const;
    void JoinAlong(Rigidbody& body, const glm::vec3& start, const Probe& probe, float force);
    static bool AlreadyJoined(const Rigidbody& neighbour, const Rigidbody& body);
};

}  // namespace brickfall
