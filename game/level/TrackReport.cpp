/*
 * Walks a laid track and prints it as indented text. WriteLevel goes through the spawned pieces
 * and hands each to WritePiece, which prints the tiles and passes each chunk group to WriteGroup
 * for its buildings. WriteLines and WriteStartGrid instead compute their positions through
 * RacingLines. Nothing is changed on the track; the only output is the stream passed in.
 */
#include "game/level/TrackReport.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/RacingLines.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

// Formats with a fixed two decimals, whatever precision the stream is set to. snprintf cuts the
// text to the buffer, so huge coordinates are shortened rather than written past its end.
std::string Where(const glm::vec3& at) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
    return text;
}

std::string Where(const Transform& transform) {
    return Where(transform.position());
}

void WriteGroup(const Transform& group, std::ostream& out) {
    char height[32];
    std::snprintf(height, sizeof height, "%.2f", group.position().y);
    out << "  group " << group.gameObject().name() << " at " << Where(group) << " height " << height
        << ", " << group.childCount() << (group.childCount() == 1 ? " chunk" : " chunks") << "\n";
    // The child index is the racing line. A child without a Chunk is skipped but still uses up its
    // number, so the chunks after it keep their right lines.
    for (int line = 0; line < group.childCount(); ++line) {
        const GameObject& chunk = group.GetChild(line)->gameObject();
        const auto* component = chunk.GetComponent<Chunk>();
        if (!component) {
            continue;
        }
        for (const Ref<BuildingController>& building : component->buildings()) {
            if (building) {
                out << "    building " << building->gameObject().name() << " at "
                    << Where(building->transform()) << " line " << line << "\n";
            }
        }
    }
}

}  // namespace

void TrackReport::WritePiece(const LevelPieceEditor& piece, std::ostream& out) {
    out << "piece " << piece.gameObject().name() << " at " << Where(piece.transform()) << "\n";
    // Tiles and groups are checked separately, so a piece lacking one container still reports the
    // other.
    if (const Transform* tiles = piece.tileContainer()) {
        for (const Transform* tile : tiles->children()) {
            out << "  tile " << tile->gameObject().name() << " at " << Where(*tile);
            if (const auto* environment = tile->gameObject().GetComponent<EnvironmentTile>()) {
                out << " exit " << Where(environment->GetGlobalExit());
            }
            out << "\n";
        }
    }
    if (const Transform* groups = piece.chunkContainer()) {
        for (const Transform* group : groups->children()) {
            WriteGroup(*group, out);
        }
    }
}

void TrackReport::WriteLines(const LevelController& level, float distanceBetweenPlayers,
                             std::ostream& out) {
    const auto& pieces = level.allSpawnedLevelPieces();
    // Lane offsets are relative to the track's centre, taken from the first piece's x, or 0 when
    // there is no piece or the first reference is empty.
    const float centre =
        !pieces.empty() && pieces.front() ? pieces.front()->transform().position().x : 0.0f;
    for (int line = 0; line <= level.linesCount(); ++line) {
        char x[32];
        std::snprintf(x, sizeof x, "%.2f",
                      centre + RacingLines::LateralOffset(line, distanceBetweenPlayers));
        out << "line " << line << " at x " << x << (line == 0 ? " (the player's)" : "") << "\n";
    }
}

void TrackReport::WriteStartGrid(const BotSpawningSettingsBase::BotSpawningInfo& spawning,
                                 float distanceBetweenPlayers, const glm::vec3& spawnPoint,
                                 std::ostream& out) {
    out << "grid Player at " << Where(spawnPoint) << " line 0\n";
    for (int bot = 0; bot < spawning.botAmount; ++bot) {
        const glm::vec3 at =
            spawnPoint + RacingLines::GridOffset(bot, spawning, distanceBetweenPlayers);
        out << "grid Bot_" << bot + 1 << " at " << Where(at) << " line "
            << RacingLines::LineOfBot(bot, spawning.maxBotLines) << "\n";
    }
}

void TrackReport::WriteLevel(const LevelController& level, std::ostream& out) {
    for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
        if (piece) {
            WritePiece(*piece, out);
        }
    }
    // The finish line is written even when there is none, so a report always ends with it.
    const Chunk* finish = level.GetFinishLine();
    out << "finish line "
        << (finish ? finish->gameObject().name() + " at " + Where(finish->transform())
                   : std::string("none"))
        << "\n";
}

}  // namespace brickfall
