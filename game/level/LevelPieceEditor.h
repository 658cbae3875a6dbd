#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/settings/BoundSettings.h"
#include "data/settings/EnvironmentType2.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "data/settings/ZoningType.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Poolable.h"

namespace brickfall {

class CharacterController;
class Chunk;
class EnvironmentTile;
class PoolSystem;

// One level piece: its ground tiles (child 0, the tile container) and its chunk groups
// (child 1, the chunk container; in each group child 0 is the centre chunk and child k the
// chunk of line k). Also lays the piece out at design time. While racing its tiles and
// chunks come from the pools when there are pools, and go back with it.
class LevelPieceEditor : public Behaviour, public Poolable {
public:
    using ZoningInfo = ZoningSettingsBase::ZoningInfo;

    static constexpr int kTileContainer = 0;
    static constexpr int kChunkContainer = 1;
    static constexpr const char* kGroupNamePrefix = "ObstacleGroup";

    struct ChunkInfo {
        bool havePowerup = false;
        // Spacing before this group when laid out at design time; 0 or less: the chunk's own.
        float distanceInFront = -1.0f;
        TemplateRef chunk;

        static void Describe(TypeBuilder<ChunkInfo>& type) {
            type.Field("havePowerup", &ChunkInfo::havePowerup)
                .Field("distanceInFront", &ChunkInfo::distanceInFront)
                .Field("chunk", &ChunkInfo::chunk);
        }
    };

    void PlaceEnvironmentTiles(const ZoningInfo& zoningInfo);
    void CacheEnvironmentTiles();
    void GenerateChunks(int amountOfLines);
    void AdjustObstacleHeight();
    glm::vec3 GetExitPos() const;
    Chunk* GetLastChunkInPiece() const;
    void SetOwners(const std::vector<CharacterController*>& allCharacters, int amountOfLines);
    // Gives the tiles and chunks the pools lent it back to them, then the piece itself (or
    // destroys it, when no pool made it).
    void ReturnToPool(PoolSystem& pools);
    void ResetForPool() override;

    // Design time.
    void Init(const ZoningInfo& zoningInfo);
    void PlaceAll();
    void PlaceObstacles();
    void PlaceAllWithCurrentConfiguration();
    void ResetAll();
    void ResetEnvironment() { ResetEnvironmentTiles(); }
    void ResetEnvironmentTiles();
    void ResetChunks() { ResetChunkTiles(); }
    void ResetChunkTiles();
    void PrepareForRelease();

    ZoningType debugZoningType() const { return _debugZoningType; }
    void SetDebugZoningType(ZoningType type) { _debugZoningType = type; }
    // A zone's pieces can't name the zoning settings that list them (that would be a
    // loop), so tools hand the settings over.
    void SetZoningSettings(AssetRef<ZoningSettingsBase> settings) {
        _zoningSettings = BoundSettings<ZoningSettingsBase>(std::move(settings));
    }
    bool hasZoningSettings() const { return _zoningSettings.loaded(); }
    // The zone of the design-time operations; none (with an error) when it can't be found.
    const ZoningInfo* DebugZone() const;
    const std::vector<EnvironmentType2>& environmentTypes() const { return _environmentTypes; }
    const std::vector<ChunkInfo>& chunks() const { return _chunks; }
    const std::vector<Ref<EnvironmentTile>>& myEnvironmentTiles() const {
        return _myEnvironmentTiles;
    }
    const std::vector<Ref<GameObject>>& myChunkGroups() const { return _myChunkGroups; }
    // The containers; none (with an error naming the piece) when the layout lacks them.
    Transform* tileContainer() const;
    Transform* chunkContainer() const;

    static void Describe(TypeBuilder<LevelPieceEditor>& type) {
        type.Field("_zoningSettings", &LevelPieceEditor::_zoningSettings)
            .Field("_otherSettings", &LevelPieceEditor::_otherSettings)
            .Field("_debugZoningType", &LevelPieceEditor::_debugZoningType)
            .Field("_environmentTypes", &LevelPieceEditor::_environmentTypes)
            .Field("_chunks", &LevelPieceEditor::_chunks);
    }

private:
    Transform* Container(int index) const;
    float distanceBetweenPlayers() const;
    GameObject* AddChunk(const ChunkInfo& info, Transform& group, bool keepPowerups);
    // A copy of the template under the parent: from the pool when there is one.
    GameObject& Place(GameObject& prefab, Transform& parent) const;
    PoolSystem* pools() const;

    BoundSettings<ZoningSettingsBase> _zoningSettings;
    BoundSettings<OtherSettingsBase> _otherSettings;
    ZoningType _debugZoningType = ZoningType::CITY;
    std::vector<EnvironmentType2> _environmentTypes;
    std::vector<ChunkInfo> _chunks;
    std::vector<Ref<EnvironmentTile>> _myEnvironmentTiles;
    std::vector<Ref<GameObject>> _myChunkGroups;
};

}  // namespace brickfall
