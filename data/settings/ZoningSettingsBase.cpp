/*
 * Finds a zone by its type or by a level id, and draws a random environment tile of a given shape
 * from it. Both lookups go through FirstZone, which scans the list in order and yields null when
 * nothing matches. The results point into the settings' own vectors, so they hold until those
 * vectors change.
 */
#include "data/settings/ZoningSettingsBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace brickfall {
namespace {

template <class Match>
const ZoningSettingsBase::ZoningInfo* FirstZone(
    const std::vector<ZoningSettingsBase::ZoningInfo>& zoning, Match&& match) {
    const auto found = std::find_if(zoning.begin(), zoning.end(), match);
    return found == zoning.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<TemplateRef>* ZoningSettingsBase::ZoningInfo::TilesOf(
    EnvironmentType2 type) const {
    switch (type) {
        case EnvironmentType2::FLAT:
            return &flatTiles;
        case EnvironmentType2::FLAT_SHORT:
            return &flatShortTiles;
        case EnvironmentType2::DOWN:
            return &downTiles;
        case EnvironmentType2::UP:
            return &upTiles;
        case EnvironmentType2::HOLE:
            return &holeTiles;
    }
    return nullptr;
}

const TemplateRef* ZoningSettingsBase::ZoningInfo::GetEnvironmentTile(EnvironmentType2 type,
                                                                      Random& random) const {
    const std::vector<TemplateRef>* tiles = TilesOf(type);
    // A value outside the five shapes gives null without an error; neither null result draws from
    // `random`.
    if (!tiles) {
        return nullptr;
    }
    if (tiles->empty()) {
        Log::Error("The zone has no environment tile of shape " +
                   std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    // Counts on Range excluding its upper end: three tiles pass 0 and 3, and the last index is 2.
    return &(*tiles)[static_cast<std::size_t>(random.Range(0, static_cast<int>(tiles->size())))];
}

const ZoningSettingsBase::ZoningInfo* ZoningSettingsBase::ZoningData::GetZoningFromType(
    ZoningType type) const {
    return FirstZone(zoning, [&](const ZoningInfo& zone) { return zone.type == type; });
}

const ZoningSettingsBase::ZoningInfo* ZoningSettingsBase::ZoningData::GetZoningFromLevelNum(
    int levelNum) const {
    // Where ranges overlap, the earlier zone wins: with 0..9 and 5..14, level 7 gets the first.
    return FirstZone(zoning, [&](const ZoningInfo& zone) {
        return zone.range.x <= levelNum && levelNum <= zone.range.y;
    });
}

}  // namespace brickfall
