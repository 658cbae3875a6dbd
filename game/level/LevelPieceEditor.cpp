/*
 * Fills one level piece: ground tiles end to end in one container, and in the other, groups
 * holding one chunk copy per racing line. Laying runs PlaceEnvironmentTiles,
 * CacheEnvironmentTiles, then GenerateChunks, which also sets the groups to the ground's height;
 * SetOwners comes after, as it works on the tiles and groups those steps recorded. The recorded
 * lists grow by appending, and ResetForPool empties them between uses. PlaceAll and
 * PlaceAllWithCurrentConfiguration run similar steps with the debug zone instead of one passed in.
 */
#include "game/level/LevelPieceEditor.h"

#include <string>

#include "characters/CharacterController.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/RacingLines.h"

namespace brickfall {
namespace {

template <class E>
std::string NameOf(E value) {
    // A value missing from the table falls through to its number.
    for (const auto& [member, name] : EnumNames<E>::entries) {
        if (member == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(value));
}

// Destroys the children at once, last first.
void DestroyChildren(Transform& parent) {
    // The loop ends only because DestroyImmediate shrinks the child count at once; a deferred
    // destroy would leave it spinning.
    while (parent.childCount() > 0) {
        parent.engine().DestroyImmediate(parent.GetChild(parent.childCount() - 1)->gameObject());
    }
}

}  // namespace

// Containers are found by child index, so the order of the piece's first children is part of its
// layout and can't be changed freely.
Transform* LevelPieceEditor::Container(int index) const {
    if (transform().childCount() <= index) {
        Log::Error("The level piece '" + gameObject().name() + "' has no " +
                       (index == kTileContainer ? "tile" : "chunk") + " container (child " +
                       std::to_string(index) + ")",
                   this);
        return nullptr;
    }
    return transform().GetChild(index);
}

Transform* LevelPieceEditor::tileContainer() const {
    return Container(kTileContainer);
}

Transform* LevelPieceEditor::chunkContainer() const {
    return Container(kChunkContainer);
}

float LevelPieceEditor::distanceBetweenPlayers() const {
    return _otherSettings->distanceBetweenPlayers;
}

void LevelPieceEditor::PlaceEnvironmentTiles(const ZoningInfo& zoningInfo) {
    Transform* tiles = tileContainer();
    if (!tiles) {
        return;
    }
    ResetEnvironmentTiles();
    // Undoes the ground offset added at the end of an earlier run; without this a piece laid again
    // would drift by one more offset each time.
    tiles->SetLocalPosition(glm::vec3(0.0f));
    glm::vec3 offset(0.0f);
    for (EnvironmentType2 shape : _environmentTypes) {
        const TemplateRef* tile = zoningInfo.GetEnvironmentTile(shape, engine().random());
        const EnvironmentTile* model =
            tile && tile->Get() ? tile->Get()->GetComponent<EnvironmentTile>() : nullptr;
        if (!model) {
            Log::Error("The level piece '" + gameObject().name() + "' skips a " + NameOf(shape) +
                           " tile: the zone gives no environment tile template",
                       this);
            // A skipped tile adds nothing to the offset, so the following tile closes up to the
            // one before.
            continue;
        }
        GameObject& placed = Place(*tile->Get(), *tiles);
        placed.transform().SetLocalPosition(offset);
        // The next tile starts at this one's exit. With local exits (0, 0, 30) and (0, 2, 30),
        // three tiles start at z 0, 30 and 60, the third 2 higher.
        offset += model->GetLocalExit();
    }
    tiles->SetPosition(tiles->position() + zoningInfo.groundOffset);
}

// Appends in child order, and GetExitPos takes the last entry as the end of the piece.
void LevelPieceEditor::CacheEnvironmentTiles() {
    Transform* tiles = tileContainer();
    if (!tiles) {
        return;
    }
    for (Transform* child : tiles->children()) {
        if (auto* tile = child->gameObject().GetComponent<EnvironmentTile>()) {
            _myEnvironmentTiles.emplace_back(tile);
        }
    }
}

// Null means the entry has no template. An object without a Chunk is logged but still placed and
// returned, so it takes up its line like any other.
GameObject* LevelPieceEditor::AddChunk(const ChunkInfo& info, Transform& group, bool keepPowerups) {
    if (!info.chunk) {
        Log::Error("The level piece '" + gameObject().name() + "' has a chunk entry without a " +
                       "chunk template (group '" + group.gameObject().name() + "')",
                   this);
        return nullptr;
    }
    GameObject& placed = Place(*info.chunk.Get(), group);
    if (auto* chunk = placed.GetComponent<Chunk>()) {
        chunk->SetPowerupEnabled(keepPowerups);
    } else {
        Log::Error("The chunk template '" + info.chunk.path() + "' has no Chunk", this);
    }
    return &placed;
}

PoolSystem* LevelPieceEditor::pools() const {
    return ServiceLocator::GetSystem<PoolSystem>(engine());
}

// Falls back to a fresh instance when there is no pool system or the pool gives nothing, so
// callers get an object either way. ReturnToPool asks the pool which objects it holds for this
// reason.
GameObject& LevelPieceEditor::Place(GameObject& prefab, Transform& parent) const {
    if (PoolSystem* pool = pools()) {
        if (GameObject* spawned = pool->SpawnUnder(prefab, parent)) {
            return *spawned;
        }
    }
    return Instantiator::Instantiate(prefab, &parent);
}

void LevelPieceEditor::GenerateChunks(int amountOfLines) {
    Transform* groups = chunkContainer();
    if (!groups) {
        return;
    }
    const float spacing = distanceBetweenPlayers();
    const bool botsUsePowerups = SettingsOf<PowerupSettingsSystem>(engine())->botsUsePowerups;
    for (int index = 0; index < groups->childCount(); ++index) {
        Transform& group = *groups->GetChild(index);
        // Groups and chunk entries are paired by index. The first group without an entry ends the
        // loop, but the heights of all groups are still adjusted below.
        if (static_cast<std::size_t>(index) >= _chunks.size()) {
            Log::Error("The level piece '" + gameObject().name() + "' has " +
                           std::to_string(groups->childCount()) + " chunk groups but only " +
                           std::to_string(_chunks.size()) + " chunk entries",
                       this);
            break;
        }
        const ChunkInfo& info = _chunks[static_cast<std::size_t>(index)];
        for (int line = group.childCount(); line <= amountOfLines; ++line) {
            // The bots' lines keep their stars only when the bots take powerups.
            GameObject* placed =
                AddChunk(info, group, info.havePowerup && (line == 0 || botsUsePowerups));
            if (!placed) {
                break;
            }
            placed->transform().SetPosition(
                group.position() +
                glm::vec3(RacingLines::LateralOffset(line, spacing), 0.0f, 0.0f));
        }
        _myChunkGroups.emplace_back(group.gameObject());
    }
    // Moving a group carries its chunks along, so the height is set once per group rather than per
    // chunk.
    AdjustObstacleHeight();
}

// Gives each group the height of the tile it stands on, judged by z alone. With tiles starting at
// z 0, 30 and 60, a group at 45 takes the second tile's height and one at 75 the last's, which has
// no upper end. At exactly 30 the first tile wins, as the search stops at its first match. A group
// before the first tile keeps its height.
void LevelPieceEditor::AdjustObstacleHeight() {
    Transform* tiles = tileContainer();
    Transform* groups = chunkContainer();
    if (!tiles || !groups) {
        return;
    }
    const int tileCount = tiles->childCount();
    for (Transform* group : groups->children()) {
        const glm::vec3 at = group->position();
        for (int tile = 0; tile < tileCount; ++tile) {
            const float start = tiles->GetChild(tile)->position().z;
            const bool last = tile == tileCount - 1;
            if (last ? at.z >= start
                     : start <= at.z && at.z <= tiles->GetChild(tile + 1)->position().z) {
                group->SetPosition({at.x, tiles->GetChild(tile)->position().y, at.z});
                break;
            }
        }
    }
}

// Needs CacheEnvironmentTiles to have run; with no tile cached the result is the zero vector.
glm::vec3 LevelPieceEditor::GetExitPos() const {
    if (_myEnvironmentTiles.empty() || !_myEnvironmentTiles.back()) {
        return glm::vec3(0.0f);
    }
    return _myEnvironmentTiles.back()->GetGlobalExit();
}

Chunk* LevelPieceEditor::GetLastChunkInPiece() const {
    const Transform* groups = chunkContainer();
    if (!groups || groups->childCount() == 0) {
        return nullptr;
    }
    const int last = groups->childCount() - 1;
    const Transform& group = *groups->GetChild(last);
    if (group.childCount() <= last) {
        Log::Error("The level piece '" + gameObject().name() + "' has no chunk " +
                       std::to_string(last) + " in its last chunk group",
                   this);
        return nullptr;
    }
    return group.GetChild(last)->gameObject().GetComponent<Chunk>();
}

void LevelPieceEditor::SetOwners(const std::vector<CharacterController*>& allCharacters,
                                 int amountOfLines) {
    for (const Ref<EnvironmentTile>& tile : _myEnvironmentTiles) {
        if (tile) {
            tile->SetOwners(allCharacters);
        }
    }
    // The first group stands for the rest: with fewer than two chunks there, the chunks get
    // neither player nor owners. The tiles have had theirs by this point.
    if (allCharacters.empty() || _myChunkGroups.empty() || !_myChunkGroups.front() ||
        _myChunkGroups.front()->transform().childCount() < 2) {
        return;
    }
    // Each line's buildings belong to the bots racing on it; the player comes first.
    std::vector<std::vector<CharacterController*>> lines(
        static_cast<std::size_t>(std::max(amountOfLines, 0)));
    // Index 0 is the player, so bot numbers are the index less one. Lines count from 1 and the
    // list from 0: a character at index 3 is bot 2, and if its line is 1 it goes into lines[0].
    // With no lines the loop is skipped, as there would be no slot to write to.
    for (std::size_t index = 1; index < allCharacters.size() && !lines.empty(); ++index) {
        const int line = RacingLines::LineOfBot(static_cast<int>(index) - 1, amountOfLines);
        lines[static_cast<std::size_t>(line - 1)].push_back(allCharacters[index]);
    }
    for (const Ref<GameObject>& group : _myChunkGroups) {
        if (!group) {
            continue;
        }
        const std::vector<Transform*>& chunks = group->transform().children();
        for (std::size_t line = 0; line < chunks.size(); ++line) {
            auto* chunk = chunks[line]->gameObject().GetComponent<Chunk>();
            if (!chunk) {
                continue;
            }
            chunk->SetPlayer(*allCharacters.front());
            // The centre line's chunk, child 0, gets the player but no bot owners; so does a chunk
            // beyond the last line asked for.
            if (line >= 1 && line - 1 < lines.size()) {
                chunk->SetOwners(lines[line - 1]);
            }
        }
    }
}

void LevelPieceEditor::ReturnToPool(PoolSystem& pools) {
    // Gathered first: each release takes the object out from under its parent.
    std::vector<GameObject*> lent;
    const auto addIfLent = [&](Transform& placed) {
        // Objects the pool doesn't hold stay under the piece and share its fate.
        if (pools.Holds(placed.gameObject())) {
            lent.push_back(&placed.gameObject());
        }
    };
    if (Transform* tiles = tileContainer()) {
        for (Transform* tile : tiles->children()) {
            addIfLent(*tile);
        }
    }
    if (Transform* groups = chunkContainer()) {
        for (Transform* group : groups->children()) {
            for (Transform* chunk : group->children()) {
                addIfLent(*chunk);
            }
        }
    }
    for (GameObject* object : lent) {
        pools.Release(*object);
    }
    // The piece goes last, once its lent contents are out; released first, it would take them
    // along.
    if (pools.Holds(gameObject())) {
        pools.Release(gameObject());
    } else {
        engine().Destroy(gameObject());
    }
}

// Without this, a reused piece would append its new tiles and groups behind those of its previous
// use.
void LevelPieceEditor::ResetForPool() {
    _myEnvironmentTiles.clear();
    _myChunkGroups.clear();
}

const LevelPieceEditor::ZoningInfo* LevelPieceEditor::DebugZone() const {
    if (!_zoningSettings.loaded()) {
        Log::Error("The level piece '" + gameObject().name() + "' has no zoning settings", this);
        return nullptr;
    }
    const ZoningInfo* zone = _zoningSettings->zoningData.GetZoningFromType(_debugZoningType);
    if (!zone) {
        Log::Error("The zoning settings have no zone of type " + NameOf(_debugZoningType), this);
    }
    return zone;
}

// Lays and records the tiles only; the chunks are left to GenerateChunks.
void LevelPieceEditor::Init(const ZoningInfo& zoningInfo) {
    PlaceEnvironmentTiles(zoningInfo);
    CacheEnvironmentTiles();
}

// Builds the groups anew from the chunk entries. The tiles come first because PlaceObstacles ends
// by reading their heights.
void LevelPieceEditor::PlaceAll() {
    if (const ZoningInfo* zone = DebugZone()) {
        PlaceEnvironmentTiles(*zone);
        PlaceObstacles();
    }
}

void LevelPieceEditor::PlaceObstacles() {
    Transform* groups = chunkContainer();
    if (!groups) {
        return;
    }
    ResetChunkTiles();
    // Measured from the piece's own origin, so a piece laid anywhere gets the same layout.
    glm::vec3 at = transform().position();
    for (std::size_t index = 0; index < _chunks.size(); ++index) {
        const ChunkInfo& info = _chunks[index];
        GameObject& group = engine().CreateGameObject(kGroupNamePrefix + std::to_string(index));
        group.transform().SetParent(groups, false);
        GameObject* placed = AddChunk(info, group.transform(), info.havePowerup);
        auto* chunk = placed ? placed->GetComponent<Chunk>() : nullptr;
        // A positive distance in the entry wins, then the chunk's own distance, then 0. It is
        // added before the group is placed, so it is the gap ahead of this chunk: an entry of 20,
        // then one of 0 whose chunk says 15, stand at 20 and 35 from the piece's origin.
        const float spacing = info.distanceInFront > 0.0f ? info.distanceInFront
                              : chunk ? static_cast<float>(chunk->GetDistanceFromNextObstacle())
                                      : 0.0f;
        at += glm::vec3(0.0f, 0.0f, spacing);
        group.transform().SetPosition(at);
    }
    AdjustObstacleHeight();
}

// Unlike PlaceAll, keeps the existing groups where they stand along the track and adds a
// centre-line chunk to those that are empty.
void LevelPieceEditor::PlaceAllWithCurrentConfiguration() {
    if (const ZoningInfo* zone = DebugZone()) {
        PlaceEnvironmentTiles(*zone);
        GenerateChunks(0);
    }
}

void LevelPieceEditor::ResetAll() {
    ResetEnvironmentTiles();
    ResetChunkTiles();
}

void LevelPieceEditor::ResetEnvironmentTiles() {
    if (Transform* tiles = tileContainer()) {
        DestroyChildren(*tiles);
    }
}

// Removes the groups themselves along with their chunks, so GenerateChunks finds nothing to fill
// until PlaceObstacles has made new ones.
void LevelPieceEditor::ResetChunkTiles() {
    if (Transform* groups = chunkContainer()) {
        DestroyChildren(*groups);
    }
}

// Empties the groups but keeps them, since their number and positions are what GenerateChunks
// later fills.
void LevelPieceEditor::PrepareForRelease() {
    if (Transform* groups = chunkContainer()) {
        for (Transform* group : groups->children()) {
            DestroyChildren(*group);
        }
    }
    ResetEnvironmentTiles();
}

}  // namespace brickfall
