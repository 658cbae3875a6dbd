/*
 * Holds two independent lists, one of haptic patterns and one of cheering texts grouped by type.
 * Each nested struct describes its own fields, and the outer Describe ties the lists together, so
 * a new field needs a member and a line in its struct's Describe.
 */
#pragma once

#include <string>
#include <vector>

#include "data/settings/CheeringType.h"
#include "data/settings/HapticDuration.h"
#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class Random;

// Haptic pulse patterns and cheering texts.
class FeedbackSettingsBase {
public:
    struct HapticData {
        // The member has the same name as its type and hides it inside the struct, so the type
        // must be written with its namespace.
        brickfall::HapticDuration HapticDuration = brickfall::HapticDuration::Light;
        int IterationNumber = 0;
        // The haptics package's pulse kind: 0 selection ... 6 heavy impact, 7 none.
        int HapticType = 0;
        static void Describe(TypeBuilder<HapticData>& type) {
            type.Field("HapticDuration", &HapticData::HapticDuration)
                .Field("IterationNumber", &HapticData::IterationNumber)
                .Field("HapticType", &HapticData::HapticType);
        }
    };

    struct CheeringInfo {
        std::string text;
        Color color;
        static void Describe(TypeBuilder<CheeringInfo>& type) {
            type.Field("text", &CheeringInfo::text).Field("color", &CheeringInfo::color);
        }
    };

    // One type with its possible texts, from which a single one is drawn per request.
    struct CheeringData {
        CheeringType cheeringType = CheeringType::NOTHING;
        std::vector<CheeringInfo> cheeringInfo;
        static void Describe(TypeBuilder<CheeringData>& type) {
            type.Field("cheeringType", &CheeringData::cheeringType)
                .Field("cheeringInfo", &CheeringData::cheeringInfo);
        }
    };

    std::vector<HapticData> hapticData;
    // Order matters when a type appears twice, since the lookup stops at the first. The lookup
    // returns a pointer into this list, so changing the list can leave that pointer dangling.
    std::vector<CheeringData> cheeringData;

    // A random text of the first entry of that type; none when there is none.
    const CheeringInfo* GetRandomCheeringFromType(CheeringType type, Random& random) const;

    static void Describe(TypeBuilder<FeedbackSettingsBase>& type) {
        type.Field("hapticData", &FeedbackSettingsBase::hapticData)
            .Field("cheeringData", &FeedbackSettingsBase::cheeringData);
    }
};

}  // namespace brickfall
