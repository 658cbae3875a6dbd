#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/EnvironmentType.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Poolable.h"
#include "world/GroundTile.h"

namespace brickfall {

class CharacterController;
class EnvironmentTilePiece;
class MeshRenderer;

// One stretch of ground. In optimisation mode its contents stay off until a racer comes
// near, its meshes hide once the player has left it behind, and it goes once every racer
// has. Back in its pool it is as made: nobody racing on it, its contents off again.
class EnvironmentTile : public GroundTile, public Poolable {
public:
    // A racer this far before the tile's start switches it on.
    static constexpr float kActivateDistance = 40.0f;
    // Past the exit by this much, a racer has left the tile behind.
    static constexpr float kPassedDistance = 20.0f;
    // Spawn rows this close to a sub-part keep obstacles off it.
    static constexpr float kSpawnRowMargin = 5.0f;

    glm::vec3 GetLocalExit() const;
    glm::vec3 GetGlobalExit() const;
    void SetOwners(const std::vector<CharacterController*>& allCharacters);
    void SetEnvironmentChunkActive(bool active);
    void HideEnvironmentChunkMeshes();
    void SetType(EnvironmentType type) { _environmentType = type; }
    EnvironmentType environmentType() const { return _environmentType; }
    float GetZDistanceFromExitToLastTilePiece() const;
    EnvironmentTilePiece* GetTilePieceForPosition(float pos) const;
    void DisableCanPlaceObstacleIfPlayerSpawnPoint(
        const glm::vec3& spawnPos, const BotSpawningSettingsBase::BotSpawningInfo& botSpawningInfo);

    bool isBuildingActive() const { return _isBuildingActive; }
    bool isBuildingVisible() const { return _isBuildingVisible; }

    void ResetForPool() override;

    static void Describe(TypeBuilder<EnvironmentTile>& type) {
        type.Field("_exit", &EnvironmentTile::_exit);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool optimizationMode() const;
    void Sleep();
    void DestroyOrHideOncePassed();
    void ActivateIfRacerNear();

    Ref<Transform> _exit;
    bool _isBuildingActive = false;
    bool _isBuildingVisible = true;
    Ref<CharacterController> _player;
    std::vector<Ref<GameObject>> _bots;
    std::vector<Ref<EnvironmentTilePiece>> _pieces;
    std::vector<Ref<MeshRenderer>> _meshes;
    EnvironmentType _environmentType = EnvironmentType::RANDOM_NOHOLES;
    BoundSettings<OtherSettingsBase> _otherSettings;
};

}  // namespace brickfall
