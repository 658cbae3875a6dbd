/*
 * Turns a level id into a laid track: it looks up the level and its zone, creates the controller,
 * gives it the zone and line count through Init, then starts the custom or the generated layout.
 * Failures the lookups find are reported before the controller object is created, so a null result
 * leaves no half-built track behind.
 */
#include "game/level/LevelLayout.h"

#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/core/Engine.h"
#include "game/level/LevelController.h"

namespace brickfall {
namespace {

const LevelSettingsBase::CustomLevelData* AsCustom(const LevelSettingsBase::LevelsData& levels,
                                                   const LevelSettingsBase::LevelData* level) {
    for (const auto& custom : levels.customLevelsData) {
        // Tells a custom level by address: it must be an element of this very list. The loop has
        // to bind by reference, since a copy would have another address and never match.
        if (&custom == level) {
            return &custom;
        }
    }
    return nullptr;
}

}  // namespace

int LevelLayout::LinesCount(const BotSpawningSettingsBase* botSpawning, int levelId) {
    // Ids start at 0 and bands are looked up by the player's number, so id 4 asks for level 5.
    // Without settings or a matching band the result is 0.
    const BotSpawningSettingsBase::BotSpawningInfo* band =
        botSpawning ? botSpawning->botSpawningData.GetBotSpawningInfoFromLevelNum(levelId + 1)
                    : nullptr;
    return band ? band->maxBotLines : 0;
}

LevelController* LevelLayout::Build(Engine& engine, const Settings& settings, int levelId,
                                    std::string& error) {
    if (!settings.levels || !settings.zoning) {
        error = "the level or zoning settings did not load";
        return nullptr;
    }
    LevelSettingsBase::LevelsData& levels = settings.levels->levelsData;
    levels.InitLevels();
    const LevelSettingsBase::LevelData* level = levels.GetLevel(levelId);
    if (!level) {
        error = "no level with id " + std::to_string(levelId) + " (the settings have ids 0 to " +
                std::to_string(static_cast<int>(levels.allLevels.size()) - 1) + ")";
        return nullptr;
    }
    const ZoningSettingsBase::ZoningInfo* zone =
        settings.zoning->zoningData.GetZoningFromLevelNum(levelId);
    if (!zone) {
        error = "no zone serves level id " + std::to_string(levelId);
        return nullptr;
    }
    auto* controller = engine.CreateGameObject("LevelController").AddComponent<LevelController>();
    controller->Init(*zone, LinesCount(settings.botSpawning, levelId));
    if (const auto* custom = AsCustom(levels, level)) {
        controller->GenerateLevel(custom->levelPieces);
    } else {
        // The cast relies on a level that isn't in the custom list being a generated one.
        controller->GenerateLevel(
            static_cast<const LevelSettingsBase::GeneratedLevelData*>(level)->amountOfPieces);
    }
    return controller;
}

}  // namespace brickfall
