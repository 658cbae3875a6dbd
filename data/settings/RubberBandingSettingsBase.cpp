/*
 * Picks the rubber-banding band for a distance by scanning the list in order, so where bands
 * overlap the earlier one wins.
 */
#include "data/settings/RubberBandingSettingsBase.h"

namespace brickfall {

const RubberBandingSettingsBase::RubberBandingInfo*
RubberBandingSettingsBase::RubberBandingData::GetInfoFromDistance(float distance) const {
    for (const RubberBandingInfo& band : zoning) {
        // The upper end is exclusive, so bands (0, 10) and (10, 20) meet without a gap or a double
        // match: 10 falls in the second. A band left at (0, 0) matches nothing.
        if (static_cast<float>(band.thresholdRange.x) <= distance &&
            distance < static_cast<float>(band.thresholdRange.y)) {
            // Points into zoning, so it is valid only while that list is unchanged.
            return &band;
        }
    }
    return nullptr;
}

}  // namespace brickfall
