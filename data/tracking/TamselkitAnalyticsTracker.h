#pragma once

#include "data/tracking/ITracker.h"

namespace brickfall {

class TamselkitSdk;

// Analytics for the publisher's service: the level calls become its game-started and
// game-finished notices, everything else its custom events.
class TamselkitAnalyticsTracker final : public ITracker {
public:
    static constexpr const char* kLevelIdKey = "Level Id";
    static constexpr const char* kLevelNumberKey = "Level Number";
    static constexpr const char* kLevelStartEvent = "LevelStartCustom";
    // The name ends with a space.
    static constexpr const char* kScreenVisitEvent = "Visit Screen ";

    explicit TamselkitAnalyticsTracker(TamselkitSdk& sdk) : _sdk(sdk) {}

    void ScreenVisit(std::string_view screenName) override;
    void LevelStart(std::string_view levelId, int levelNumber,
                    AnalyticsParameters& parameters) override;
    void LevelComplete(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                       int score) override;
    void LevelFail(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                   int score) override;
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& eventData) override;

private:
    // Both as text, into the caller's own dictionary.
    static void AddLevelKeys(std::string_view levelId, int levelNumber,
                             AnalyticsParameters& parameters);

    TamselkitSdk& _sdk;
};

}  // namespace brickfall
