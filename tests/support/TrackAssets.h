#pragma once

#include <filesystem>

namespace brickfall {

// A tiny assets folder with one zone of track: tiles (flat: 10 long; down: 10 long, 2
// lower), a wall chunk with a one-piece building and a star, start and finish pieces and
// three level pieces (a: 3 tiles, 2 groups; b: 1 tile, 1 group; c: 2 tiles, 1 group), and
// the settings that name them: levels 0 (custom a, b), 1 (custom, empty), 2 (7 drawn).
class TrackAssets {
public:
    static void Write(const std::filesystem::path& folder);
};

}  // namespace brickfall
