#pragma once

#include <filesystem>
#include <iosfwd>

namespace brickfall {

class Engine;
class LevelController;

// A level laid out on its own, outside the game's flow: the settings and systems a track
// needs, then the level with that id as a launch builds it. Serves --dump-level and
// --screenshot --level.
class LevelPreview {
public:
    static constexpr const char* kLevelSettings = "settings/levels";
    static constexpr const char* kZoningSettings = "settings/zoning";
    static constexpr const char* kBotSpawningSettings = "settings/bot_spawning";
    static constexpr const char* kOtherSettings = "settings/other";

    // Prints every piece, tile, chunk group and building of the level; 1 for a bad id.
    static int Dump(Engine& engine, const std::filesystem::path& assets, int levelId,
                    std::ostream& out, std::ostream& err);
    // In an engine whose assets are installed: a camera over the start of the track, a
    // light, the level, and a stand-in player at the start so the nearby track wakes.
    // False (after one line on `err`) when the level can't be laid.
    static bool Stage(Engine& engine, int levelId, std::ostream& err);
    // The pool and other-settings systems and the level; none (after one line on `err`).
    static LevelController* Lay(Engine& engine, int levelId, std::ostream& err);
};

}  // namespace brickfall
