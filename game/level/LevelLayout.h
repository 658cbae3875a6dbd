#pragma once

#include <string>

#include "data/settings/LevelSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"

namespace brickfall {

class BotSpawningSettingsBase;
class Engine;
class LevelController;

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
    // The "LevelController" object with this level's track in this zone.
    static LevelController* Lay(Engine& engine, const LevelSettingsBase::LevelsData& levels,
                                const LevelSettingsBase::LevelData& level,
                                const ZoningSettingsBase::ZoningInfo& zone, int linesCount);
    // The bot lines of the level with that id (the player's level number is id + 1).
    static int LinesCount(const BotSpawningSettingsBase* botSpawning, int levelId);
};

}  // namespace brickfall
