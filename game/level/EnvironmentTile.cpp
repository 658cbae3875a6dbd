/*
 * Keeps a stretch of track asleep until a racer comes near and takes it out of play once the
 * racers have passed, provided optimization mode is on. SetOwners must supply the player first, as
 * Update does nothing without one. Sleeping deactivates the children and not the tile itself, so
 * Update keeps running and can wake them. The remaining methods answer questions about the tile's
 * exit and pieces, and keep obstacles off the start grid.
 */
#include "game/level/EnvironmentTile.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PooledInstance.h"
#include "framework/ServiceLocator.h"
#include "game/level/EnvironmentTilePiece.h"

namespace brickfall {

void EnvironmentTile::Awake() {
    for (EnvironmentTilePiece* piece : GetComponentsInChildren<EnvironmentTilePiece>(true)) {
        _pieces.emplace_back(piece);
    }
    for (MeshRenderer* mesh : GetComponentsInChildren<MeshRenderer>(true)) {
        _meshes.emplace_back(mesh);
    }
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

void EnvironmentTile::Start() {
    Sleep();
}

void EnvironmentTile::Sleep() {
    if (optimizationMode()) {
        SetEnvironmentChunkActive(false);
    }
}

// Forgetting the racers leaves a pooled tile idle until SetOwners is called again.
void EnvironmentTile::ResetForPool() {
    _player.Reset();
    _bots.clear();
    _isBuildingActive = false;
    _isBuildingVisible = true;
    Sleep();
}

bool EnvironmentTile::optimizationMode() const {
    return OptimizationRequested(_otherSettings);
}

glm::vec3 EnvironmentTile::GetLocalExit() const {
    const Transform* exit = _exit.Get();
    if (!exit) {
        Log::Error("The environment tile '" + gameObject().name() + "' has no exit marker", this);
        // Zero in local space is the tile's own origin, the same point GetGlobalExit falls back
        // to, so a tile without a marker counts as having no length.
        return glm::vec3(0.0f);
    }
    return transform().InverseTransformPoint(exit->position());
}

glm::vec3 EnvironmentTile::GetGlobalExit() const {
    const Transform* exit = _exit.Get();
    if (!exit) {
        Log::Error("The environment tile '" + gameObject().name() + "' has no exit marker", this);
        return transform().position();
    }
    return exit->position();
}

// The order matters: the first entry is the player and the rest are bots. An empty list clears the
// player, which stops Update.
void EnvironmentTile::SetOwners(const std::vector<CharacterController*>& allCharacters) {
    _player = Ref<CharacterController>(allCharacters.empty() ? nullptr : allCharacters.front());
    _bots.clear();
    for (std::size_t index = 1; index < allCharacters.size(); ++index) {
        _bots.emplace_back(allCharacters[index]->gameObject());
    }
}

void EnvironmentTile::SetEnvironmentChunkActive(bool active) {
    for (Transform* child : transform().children()) {
        child->gameObject().SetActive(active);
    }
    _isBuildingActive = active;
}

void EnvironmentTile::HideEnvironmentChunkMeshes() {
    // Walks backwards so that erasing a destroyed mesh does not shift the entries still to be
    // visited.
    for (std::size_t index = _meshes.size(); index-- > 0;) {
        if (MeshRenderer* mesh = _meshes[index].Get()) {
            mesh->SetEnabled(false);
        } else {
            _meshes.erase(_meshes.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    _isBuildingVisible = false;
}

void EnvironmentTile::Update() {
    if (!optimizationMode() || !_player) {
        return;
    }
    if (_isBuildingActive) {
        DestroyOrHideOncePassed();
    } else {
        ActivateIfRacerNear();
    }
}

void EnvironmentTile::DestroyOrHideOncePassed() {
    // With the tile at z 100 and its exit 30 further on, a racer has passed beyond 130 plus
    // kPassedDistance.
    const float limit =
        transform().position().z + (_exit ? _exit->localPosition().z : 0.0f) + kPassedDistance;
    const bool playerPassed = _player->transform().position().z > limit;
    // A bot whose object is gone no longer holds the tile.
    const bool botsPassed = std::all_of(_bots.begin(), _bots.end(), [&](const auto& bot) {
        return !bot || bot->transform().position().z > limit;
    });
    if (playerPassed && botsPassed) {
        PooledInstance::RemoveFromPlay(gameObject());
    } else if (_isBuildingVisible && playerPassed) {
        // The player is ahead but a bot is still on the tile, so only the renderers go off and the
        // objects stay active for the bot. The visible flag makes this happen once.
        HideEnvironmentChunkMeshes();
    }
}

void EnvironmentTile::ActivateIfRacerNear() {
    // Once the player's race is over, sleeping tiles stay asleep, even if bots are still
    // approaching.
    if (_player->state() == CharacterController::States::END) {
        return;
    }
    // The test has no far limit, so a racer already beyond the tile wakes it too.
    const float threshold = transform().position().z - kActivateDistance;
    const bool racerNear = _player->transform().position().z >= threshold ||
                           std::any_of(_bots.begin(), _bots.end(), [&](const auto& bot) {
                               return bot && bot->transform().position().z >= threshold;
                           });
    if (racerNear) {
        SetEnvironmentChunkActive(true);
    }
}

// Takes the last piece that still exists. An exit at z 130 and a last piece at 120 give 10; with
// no pieces left the result is 0.
float EnvironmentTile::GetZDistanceFromExitToLastTilePiece() const {
    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        if (*piece) {
            return GetGlobalExit().z - (*piece)->transform().position().z;
        }
    }
    return 0.0f;
}

// Searches from the end for the last piece starting at or before pos, which relies on the pieces
// being listed in order along z. With pieces at 0, 10 and 20, pos 14 gives the one at 10. A pos
// before the first piece gives null, while one beyond the exit still gives the last piece.
EnvironmentTilePiece* EnvironmentTile::GetTilePieceForPosition(float pos) const {
    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        if (*piece && (*piece)->transform().position().z <= pos) {
            return piece->Get();
        }
    }
    return nullptr;
}

void EnvironmentTile::DisableCanPlaceObstacleIfPlayerSpawnPoint(
    const glm::vec3& /*spawnPos*/,
    const BotSpawningSettingsBase::BotSpawningInfo& botSpawningInfo) {
    // Stops here because the row count below divides by maxBotLines.
    if (botSpawningInfo.maxBotLines <= 0) {
        Log::Error("The bot spawning band has no bot lines (maxBotLines " +
                       std::to_string(botSpawningInfo.maxBotLines) + ")",
                   this);
        return;
    }
    // Six bots on three lines make two rows. At a spacing of 5 their offsets are 0 and 5, compared
    // directly with world z, so the grid is taken to begin at z 0.
    const int rows = botSpawningInfo.botAmount / botSpawningInfo.maxBotLines;
    for (std::size_t index = 0; index < _pieces.size(); ++index) {
        EnvironmentTilePiece* piece = _pieces[index].Get();
        if (!piece || !piece->CanPlaceObstacle()) {
            continue;
        }
        const float start = piece->transform().position().z - kSpawnRowMargin;
        // A piece reaches to the start of the next one, or to the tile's exit if there is none.
        // Both ends are widened by the margin, so a row close to a border can block the pieces on
        // either side.
        const float end = (index + 1 < _pieces.size() && _pieces[index + 1]
                               ? _pieces[index + 1]->transform().position().z
                               : GetGlobalExit().z) +
                          kSpawnRowMargin;
        for (int row = 0; row < rows; ++row) {
            const float offset = botSpawningInfo.forwardDistanceBetweenPlayers * row;
            if (start <= offset && offset <= end) {
                piece->DisableCanPlaceObstacle();
                break;
            }
        }
    }
}

}  // namespace brickfall
