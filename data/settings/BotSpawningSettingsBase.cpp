/*
 * Finds the band for a level, first directly and then by wrapping the level index around the
 * bands.
 */
#include "data/settings/BotSpawningSettingsBase.h"

#include "engine/core/Log.h"

namespace brickfall {

// Both ends of a range are included, and the first matching band wins.
const BotSpawningSettingsBase::BotSpawningInfo*
BotSpawningSettingsBase::BotSpawningData::FindAndGetZonning(int levelNum) const {
    for (const BotSpawningInfo& zone : zones) {
        if (zone.range.x <= levelNum && levelNum <= zone.range.y) {
            return &zone;
        }
    }
    return nullptr;
}

const BotSpawningSettingsBase::BotSpawningInfo*
BotSpawningSettingsBase::BotSpawningData::GetBotSpawningInfoFromLevelNum(int levelNum) const {
    if (const BotSpawningInfo* found = FindAndGetZonning(levelNum - 1)) {
        return found;
    }
    // Takes the last band as the highest. If it ends at 9, wrap is 10, and level 12 (index 11)
    // uses index 1. With no bands, 0 stops the modulo below.
    const int wrap = zones.empty() ? 0 : zones.back().range.y + 1;
    if (wrap <= 0) {
        Log::Error("No bot spawning band for level " + std::to_string(levelNum) +
                   ", and the bands can't wrap around");
        return nullptr;
    }
    return FindAndGetZonning((levelNum - 1) % wrap);
}

}  // namespace brickfall
