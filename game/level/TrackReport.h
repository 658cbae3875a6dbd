#pragma once

#include <iosfwd>

#include <glm/glm.hpp>

#include "data/settings/BotSpawningSettingsBase.h"

namespace brickfall {

class LevelController;
class LevelPieceEditor;

// Writes what a laid track holds, one line per piece, tile, chunk group (with its height)
// and building, positions in metres, so a person or a test can read the layout.
class TrackReport {
public:
    static void WriteLevel(const LevelController& level, std::ostream& out);
    static void WritePiece(const LevelPieceEditor& piece, std::ostream& out);
    // One line per racing line of the track: the lane's x.
    static void WriteLines(const LevelController& level, float distanceBetweenPlayers,
                           std::ostream& out);
    // One line per racer on the start grid, the player first: where it stands, on which line.
    static void WriteStartGrid(const BotSpawningSettingsBase::BotSpawningInfo& spawning,
                               float distanceBetweenPlayers, const glm::vec3& spawnPoint,
                               std::ostream& out);
};

}  // namespace brickfall
