#pragma once

#include <string>

namespace brickfall {

class BotSpawningSettingsBase;
class Engine;
class LevelController;
class LevelSettingsBase;
class ZoningSettingsBase;

// Lays out one level from the settings the way a launch does: the level and its zone by
// id, one bot line per the level's bot-spawning band, a "LevelController" object that
// builds the custom or generated track, then the finish line.
class LevelLayout {
public:
    struct Settings {
        LevelSettingsBase* levels = nullptr;
        const ZoningSettingsBase* zoning = nullptr;
        // Without it the track has the centre line only.
        const BotSpawningSettingsBase* botSpawning = nullptr;
    };

    // None, with `error` saying why, when the settings have no such level or zone.
    static LevelController* Build(Engine& engine, const Settings& settings, int levelId,
                                  std::string& error);
    // The bot lines of the level with that id (the player's level number is id + 1).
    static int LinesCount(const BotSpawningSettingsBase* botSpawning, int levelId);
};

}  // namespace brickfall
