#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Camera;
class CharacterController;
class Chunk;
class LevelPieceEditor;
class PoolSystem;

// Lays out one race track under its own object: the zone's start piece, the level's
// pieces (a fixed list or drawn from the zone) and the zone's finish piece, each with its
// tiles and one chunk copy per racing line; then tells the track who races where.
class LevelController : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    using ZoningInfo = ZoningSettingsBase::ZoningInfo;

    void Init(const ZoningInfo& zoningInfo, int participantLinesCount);
    // A custom level: these pieces in order between the start and the finish.
    void GenerateLevel(const std::vector<TemplateRef>& levelPieces);
    // A generated level: this many pieces drawn from the zone.
    void GenerateLevel(int amountOfLevelPieces);
    Chunk* GetFinishLine() const;
    void SetOwners(const std::vector<CharacterController*>& allCharacters);
    // Before the level is torn down: every piece, with its tiles and chunks, back to the
    // pools, so the next launch takes them instead of making them again.
    void ReturnPiecesToPool();

    int linesCount() const { return _linesCount; }
    const std::vector<Ref<LevelPieceEditor>>& allSpawnedLevelPieces() const {
        return _allSpawnedLevelPieces;
    }
    const std::vector<TemplateRef>& availableLevelPieces() const { return _availableLevelPieces; }

protected:
    void Awake() override;

private:
    LevelPieceEditor* InstantiateLevelPiece(const TemplateRef& levelPiece, glm::vec3& position,
                                            bool finishLine);
    // The zone's start or finish piece, which the zone may lack.
    void LayZonePiece(const TemplateRef& levelPiece, const std::string& role, glm::vec3& position);
    void GenerateRandomLevelPieceFromAvailable(glm::vec3& position);
    void RemoveTileFromList(const TemplateRef& levelPiece);
    glm::vec3 InitialPosition() const;
    void ApplyZoneColours() const;
    // Gives every building of the piece laid the zone's bricks and every star the zone's star
    // look, so a zone's buildings match it and its stars stand out from it.
    void PaintBuildings(const LevelPieceEditor& piece) const;
    void PaintStars(const Chunk& chunk) const;
    Camera* RaceCamera() const;

    Ref<PoolSystem> _poolSystem;
    BoundSettings<OtherSettingsBase> _otherSettings;
    ZoningInfo _zoningInfo;
    std::vector<TemplateRef> _availableLevelPieces;
    std::vector<Ref<LevelPieceEditor>> _allSpawnedLevelPieces;
    int _linesCount = 0;
};

}  // namespace brickfall
