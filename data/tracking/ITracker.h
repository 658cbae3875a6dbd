#pragma once

#include <string_view>

#include "sdk/AnalyticsParameters.h"

namespace brickfall {

// One analytics destination: translates the game's five calls for one outside service. The
// level calls take the caller's dictionary itself, which a tracker may add keys to.
class ITracker {
public:
    virtual ~ITracker() = default;

    virtual void ScreenVisit(std::string_view screenName) = 0;
    virtual void LevelStart(std::string_view levelId, int levelNumber,
                            AnalyticsParameters& parameters) = 0;
    virtual void LevelComplete(std::string_view levelId, int levelNumber,
                               AnalyticsParameters& parameters, int score) = 0;
    virtual void LevelFail(std::string_view levelId, int levelNumber,
                           AnalyticsParameters& parameters, int score) = 0;
    virtual void CustomEvent(std::string_view eventName, const AnalyticsParameters& eventData) = 0;
};

}  // namespace brickfall
