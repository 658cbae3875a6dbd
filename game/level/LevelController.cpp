/*
 * Builds a track by carrying one running position from piece to piece: a piece is spawned there,
 * tiled, filled with chunks and painted, and its exit becomes the place for the next. Init has to
 * come before either GenerateLevel, because the zone and the line count it stores are read while
 * laying. Pieces are remembered in laying order; GetFinishLine depends on that order, while
 * SetOwners and ReturnPiecesToPool walk the same list.
 */
#include "game/level/LevelController.h"

#include <algorithm>

#include "characters/powerups/PowerupStarController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/Chunk.h"
#include "game/level/LevelPieceEditor.h"

namespace brickfall {

void LevelController::Awake() {
    _poolSystem = Ref<PoolSystem>(ServiceLocator::GetSystem<PoolSystem>(engine()));
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

void LevelController::Init(const ZoningInfo& zoningInfo, int participantLinesCount) {
    _zoningInfo = zoningInfo;
    _linesCount = participantLinesCount;
    // Drops the references without releasing the pieces, so ReturnPiecesToPool has to run before a
    // second Init if they are to reach the pools.
    _allSpawnedLevelPieces.clear();
    ApplyZoneColours();
}

// The race camera, even while the camera transition has it switched off for the podium's.
// Looked for among the active objects first: the search through inactive ones also walks
// every loaded template, and that cost a launch more than laying a piece.
Camera* LevelController::RaceCamera() const {
    for (const bool includeInactive : {false, true}) {
        for (Camera* camera : engine().FindObjectsOfType<Camera>(includeInactive)) {
            if (camera->CompareTag(kMainCameraTag)) {
                return camera;
            }
        }
    }
    // Reached when no camera, active or not, carries the tag.
    return Camera::main(engine());
}

void LevelController::ApplyZoneColours() const {
    Camera* camera = RaceCamera();
    if (!camera) {
        return;
    }
    const Color& colour = _zoningInfo.camBackgroundColor;
    camera->SetBackgroundColor({colour.r, colour.g, colour.b, colour.a});
    // SetFog takes all its values together, so the camera's own switch, start and end are handed
    // back unchanged and the fog colour alone becomes that of the background.
    camera->SetFog(camera->fog(), {colour.r, colour.g, colour.b}, camera->fogStart(),
                   camera->fogEnd());
}

// Has to follow GenerateChunks, which places the chunks painted here. A zone without a bricks
// material leaves the buildings as they are, but their stars are still painted.
void LevelController::PaintBuildings(const LevelPieceEditor& piece) const {
    const MaterialAsset* bricks = _zoningInfo.bricksMaterial.Get();
    for (const Ref<GameObject>& group : piece.myChunkGroups()) {
        if (!group) {
            continue;
        }
        for (Transform* placed : group->transform().children()) {
            auto* chunk = placed->gameObject().GetComponent<Chunk>();
            if (!chunk) {
                continue;
            }
            if (bricks) {
                chunk->ChangeMaterial(bricks->SharedMaterial());
            }
            PaintStars(*chunk);
        }
    }
}

void LevelController::PaintStars(const Chunk& chunk) const {
    const MaterialAsset* paint = _zoningInfo.starMaterial.Get();
    const MaterialAsset* glow = _zoningInfo.starGlowMaterial.Get();
    // One missing material does not hold back the other: Paint then gets null for the missing one.
    if (!paint && !glow) {
        return;
    }
    for (const Ref<GameObject>& star : chunk.powerups()) {
        if (auto* look = star ? star->GetComponent<PowerupStarController>() : nullptr) {
            look->Paint(paint ? paint->SharedMaterial() : nullptr,
                        glow ? glow->SharedMaterial() : nullptr);
        }
    }
}

glm::vec3 LevelController::InitialPosition() const {
    return _otherSettings->initialEnvironmentTilePosition;
}

// The position is passed by reference through each call. A piece that can't be laid leaves it
// untouched, so the next one takes its place and no gap opens.
void LevelController::GenerateLevel(const std::vector<TemplateRef>& levelPieces) {
    glm::vec3 position = InitialPosition();
    LayZonePiece(_zoningInfo.start, "start", position);
    for (const TemplateRef& piece : levelPieces) {
        InstantiateLevelPiece(piece, position, false);
    }
    LayZonePiece(_zoningInfo.finish, "finish", position);
}

// Draws without repeats until the zone's list is used up, then starts again from the full list.
// With 3 pieces in the zone and 5 to lay, the first three draws use each entry once and the last
// two come from a fresh copy.
void LevelController::GenerateLevel(int amountOfLevelPieces) {
    _availableLevelPieces = _zoningInfo.levelPieces;
    glm::vec3 position = InitialPosition();
    LayZonePiece(_zoningInfo.start, "start", position);
    if (amountOfLevelPieces > 0 && _availableLevelPieces.empty()) {
        Log::Error(
            "The zone has no level pieces to draw " + std::to_string(amountOfLevelPieces) + " from",
            this);
        // With nothing to draw from, the loop has to be skipped, as a draw would index an empty
        // list; the start and finish pieces are still laid.
        amountOfLevelPieces = 0;
    }
    for (int drawn = 0; drawn < amountOfLevelPieces; ++drawn) {
        GenerateRandomLevelPieceFromAvailable(position);
    }
    LayZonePiece(_zoningInfo.finish, "finish", position);
}

void LevelController::GenerateRandomLevelPieceFromAvailable(glm::vec3& position) {
    const int index = engine().random().Range(0, static_cast<int>(_availableLevelPieces.size()));
    // Copied rather than bound by reference, because the next call erases this very entry from the
    // list.
    const TemplateRef piece = _availableLevelPieces[static_cast<std::size_t>(index)];
    RemoveTileFromList(piece);
    InstantiateLevelPiece(piece, position, false);
}

void LevelController::RemoveTileFromList(const TemplateRef& levelPiece) {
    // Removes the first equal entry only, so a piece listed twice in the zone can be drawn twice
    // per round.
    const auto found =
        std::find(_availableLevelPieces.begin(), _availableLevelPieces.end(), levelPiece);
    if (found == _availableLevelPieces.end()) {
        return;
    }
    _availableLevelPieces.erase(found);
    if (_availableLevelPieces.empty()) {
        // Refilled as soon as the last entry goes, so the next draw has something to index. The
        // same piece can therefore come twice running, at the end of one round and the start of
        // the next.
        _availableLevelPieces = _zoningInfo.levelPieces;
    }
}

void LevelController::LayZonePiece(const TemplateRef& levelPiece, const std::string& role,
                                   glm::vec3& position) {
    if (!levelPiece) {
        Log::Error("The zone has no " + role + " piece", this);
        return;
    }
    // The finish role makes GenerateChunks run with 0 lines, which asks for the centre line alone.
    InstantiateLevelPiece(levelPiece, position, role == "finish");
}

LevelPieceEditor* LevelController::InstantiateLevelPiece(const TemplateRef& levelPiece,
                                                         glm::vec3& position, bool finishLine) {
    GameObject* prefab = levelPiece.Get();
    if (!prefab) {
        Log::Error("The level names a missing level piece" +
                       (levelPiece.path().empty() ? std::string() : " '" + levelPiece.path() + "'"),
                   this);
        return nullptr;
    }
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
    GameObject* placed = _poolSystem ? _poolSystem->Spawn(*prefab, position, noRotation)
                                     : &Instantiator::Instantiate(*prefab, position, noRotation);
    if (!placed) {
        return nullptr;
    }
    placed->transform().SetParent(&transform(), true);
    auto* piece = placed->GetComponent<LevelPieceEditor>();
    if (!piece) {
        Log::Error("The level piece template '" + levelPiece.path() + "' has no LevelPieceEditor",
                   this);
        return nullptr;
    }
    // The order matters: caching collects the tiles just placed, GenerateChunks reads their
    // heights, painting needs the chunks, and the exit comes from the last cached tile.
    piece->PlaceEnvironmentTiles(_zoningInfo);
    piece->CacheEnvironmentTiles();
    piece->GenerateChunks(finishLine ? 0 : _linesCount);
    PaintBuildings(*piece);
    const glm::vec3 exit = piece->GetExitPos();
    // The exit's x is left out, so the track keeps its lateral position: from (0, 0, 0), an exit
    // at (2, 1.5, 80) puts the next piece at (0, 1.5, 80).
    position.y = exit.y;
    position.z = exit.z;
    _allSpawnedLevelPieces.emplace_back(piece);
    return piece;
}

// Takes the piece laid last as the finish; gives null before anything is laid or once that piece
// is gone.
Chunk* LevelController::GetFinishLine() const {
    if (_allSpawnedLevelPieces.empty() || !_allSpawnedLevelPieces.back()) {
        return nullptr;
    }
    return _allSpawnedLevelPieces.back()->GetLastChunkInPiece();
}

void LevelController::SetOwners(const std::vector<CharacterController*>& allCharacters) {
    for (const Ref<LevelPieceEditor>& piece : _allSpawnedLevelPieces) {
        if (piece) {
            // The same line count the chunks were laid with, so the bots are shared out over the
            // lines that were asked for.
            piece->SetOwners(allCharacters, _linesCount);
        }
    }
}

void LevelController::ReturnPiecesToPool() {
    PoolSystem* pools = _poolSystem.Get();
    if (!pools) {
        return;
    }
    for (const Ref<LevelPieceEditor>& piece : _allSpawnedLevelPieces) {
        if (piece) {
            piece->ReturnToPool(*pools);
        }
    }
    // Emptied so that a second call can't release the same pieces again.
    _allSpawnedLevelPieces.clear();
}

}  // namespace brickfall
