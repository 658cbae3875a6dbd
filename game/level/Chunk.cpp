/*
 * Passes level-wide settings on to the buildings and stars beneath one chunk, and measures the
 * chunk for spacing. Awake gathers both lists once, and the other methods walk them, skipping
 * entries whose object has since been destroyed.
 */
#include "game/level/Chunk.h"

#include "characters/CharacterController.h"
#include "characters/ObstacleSeparateJumpTrigger.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "world/BuildingController.h"

namespace brickfall {

void Chunk::Awake() {
    for (BuildingController* building : GetComponentsInChildren<BuildingController>(true)) {
        _buildings.emplace_back(building);
    }
    FindPowerups();
}

void Chunk::FindPowerups() {
    _powerups.clear();
    gameObject().ForEachInHierarchy([this](GameObject& object) {
        if (&object != &gameObject() && object.CompareTag(kStarTag)) {
            _powerups.emplace_back(object);
        }
    });
}

void Chunk::SetPlayer(const CharacterController& player) {
    for (const Ref<BuildingController>& building : _buildings) {
        if (building) {
            building->SetPlayer(&player.gameObject());
        }
    }
}

// Every entry must be non-null, since each is dereferenced to reach its object.
void Chunk::SetOwners(const std::vector<CharacterController*>& owners) {
    std::vector<GameObject*> objects;
    objects.reserve(owners.size());
    for (CharacterController* owner : owners) {
        objects.push_back(&owner->gameObject());
    }
    for (const Ref<BuildingController>& building : _buildings) {
        if (building) {
            building->SetOwners(objects);
        }
    }
}

void Chunk::SetPowerupEnabled(bool enabled) {
    // An empty list triggers a new search, which picks up stars added to the hierarchy after
    // Awake.
    if (_powerups.empty()) {
        FindPowerups();
    }
    for (const Ref<GameObject>& star : _powerups) {
        if (star) {
            star->SetActive(enabled);
        }
    }
}

int Chunk::GetDistanceFromNextObstacle() {
    // The integer range leaves out its upper end, hence the + 1: the default 15 and 20 become
    // Range(15, 21), which yields 15 to 20.
    return engine().random().Range(minMaxDistanceFromNextObstacle.x,
                                   minMaxDistanceFromNextObstacle.y + 1);
}

// Measures from the chunk's origin to the far side of its farthest building. With the chunk at z
// 100 and buildings at 104 and 110, the second is chosen, and a chunkDistance of 3 gives 10 + 3 =
// 13. Without buildings the result is -1.
float Chunk::GetChunkDistance() const {
    const float chunkZ = transform().position().z;
    float farthest = -1.0f;
    const BuildingController* chosen = nullptr;
    for (const Ref<BuildingController>& building : _buildings) {
        if (building && building->transform().position().z - chunkZ > farthest) {
            farthest = building->transform().position().z - chunkZ;
            chosen = building.Get();
        }
    }
    return farthest + (chosen ? chosen->chunkDistance() : 0.0f);
}

void Chunk::ChangeMaterial(const std::shared_ptr<Material>& material) {
    for (const Ref<BuildingController>& building : _buildings) {
        if (building) {
            building->ChangeMaterial(material);
        }
    }
}

void Chunk::ExpandJumpTrigger() {
    // A separate jump trigger may sit beside the building or inside its template (a spinning
    // building keeps one under a still wrapper).
    BoxCollider* trigger = nullptr;
    if (auto* separate = GetComponentInChildren<ObstacleSeparateJumpTrigger>()) {
        trigger = separate->GetComponent<BoxCollider>();
    }
    if (!trigger && !_buildings.empty() && _buildings.front()) {
        trigger = _buildings.front()->GetComponent<BoxCollider>();
    }
    if (trigger) {
        // Doubles the depth, so a z size of 4 becomes 8. The effect builds up: a second call on
        // the same trigger would make it 16.
        trigger->SetSize(trigger->size() + glm::vec3(0.0f, 0.0f, trigger->size().z));
    }
}

}  // namespace brickfall
