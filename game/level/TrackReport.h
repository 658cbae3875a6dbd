#pragma once

#include <iosfwd>

namespace brickfall {

class LevelController;
class LevelPieceEditor;

// Writes what a laid track holds, one line per piece, tile, chunk group (with its height)
// and building, positions in metres, so a person or a test can read the layout.
class TrackReport {
public:
    static void WriteLevel(const LevelController& level, std::ostream& out);
    static void WritePiece(const LevelPieceEditor& piece, std::ostream& out);
};

}  // namespace brickfall
