#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// How much a bot is held back or pushed, per band of its distance to the player.
class RubberBandingSettingsBase {
public:
    struct RubberBandingInfo {
        glm::ivec2 thresholdRange{0, 0};
        float extraAngleDeviation = 0.0f;
        int onFireBoost = 0;

        static void Describe(TypeBuilder<RubberBandingInfo>& type) {
            type.Field("thresholdRange", &RubberBandingInfo::thresholdRange)
                .Field("extraAngleDeviation", &RubberBandingInfo::extraAngleDeviation)
                .Field("onFireBoost", &RubberBandingInfo::onFireBoost);
        }
    };

    struct RubberBandingData {
        std::vector<RubberBandingInfo> zoning;

        // The first band with x <= distance < y; none is normal (no rubber banding).
        const RubberBandingInfo* GetInfoFromDistance(float distance) const;

        static void Describe(TypeBuilder<RubberBandingData>& type) {
            type.Field("zoning", &RubberBandingData::zoning);
        }
    };

    bool logMode = false;
    RubberBandingData rubberBandingData;

    static void Describe(TypeBuilder<RubberBandingSettingsBase>& type) {
        type.Field("logMode", &RubberBandingSettingsBase::logMode)
            .Field("rubberBandingData", &RubberBandingSettingsBase::rubberBandingData);
    }
};

}  // namespace brickfall
