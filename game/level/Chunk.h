#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class BuildingController;
class CharacterController;
class Material;

// A group of buildings and star powerups that the racers crash through or jump into.
class Chunk : public Behaviour {
public:
    // Star pickups carry this tag.
    static constexpr const char* kStarTag = "Cheering";

    glm::ivec2 minMaxDistanceFromNextObstacle{15, 20};

    void SetPlayer(const CharacterController& player);
    void SetOwners(const std::vector<CharacterController*>& owners);
    void SetPowerupEnabled(bool enabled);
    // Designer-time spacing after this chunk, both ends of the range included.
    int GetDistanceFromNextObstacle();
    float GetChunkDistance() const;
    void ChangeMaterial(const std::shared_ptr<Material>& material);
    void ExpandJumpTrigger();

    const std::vector<Ref<BuildingController>>& buildings() const { return _buildings; }
    const std::vector<Ref<GameObject>>& powerups() const { return _powerups; }

    static void Describe(TypeBuilder<Chunk>& type) {
        type.Field("minMaxDistanceFromNextObstacle", &Chunk::minMaxDistanceFromNextObstacle);
    }

protected:
    void Awake() override;

private:
    void FindPowerups();

    std::vector<Ref<BuildingController>> _buildings;
    std::vector<Ref<GameObject>> _powerups;
};

}  // namespace brickfall
