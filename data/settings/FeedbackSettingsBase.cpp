/*
 * Picks a cheering text by scanning for the first entry of the wanted type and drawing one of its
 * texts at random.
 */
#include "data/settings/FeedbackSettingsBase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace brickfall {

const FeedbackSettingsBase::CheeringInfo* FeedbackSettingsBase::GetRandomCheeringFromType(
    CheeringType type, Random& random) const {
    for (const CheeringData& entry : cheeringData) {
        if (entry.cheeringType != type) {
            continue;
        }
        // An empty entry ends the search: a later entry of the same type is not tried.
        if (entry.cheeringInfo.empty()) {
            Log::Error("The cheering entry of type " + std::to_string(static_cast<int>(type)) +
                       " has no text");
            return nullptr;
        }
        // Used as the upper bound of an index, so this relies on Range leaving that bound out.
        const int count = static_cast<int>(entry.cheeringInfo.size());
        return &entry.cheeringInfo[static_cast<std::size_t>(random.Range(0, count))];
    }
    return nullptr;
}

}  // namespace brickfall
