#pragma once

#include "data/tracking/ITracker.h"

namespace brickfall {

class BuiltinAnalytics;

// Analytics for the engine's built-in service: level events by name, with only the score
// for completions and failures.
class BuiltinAnalyticsTracker final : public ITracker {
public:
    static constexpr const char* kScoreKey = "score";

    explicit BuiltinAnalyticsTracker(BuiltinAnalytics& analytics) : _analytics(analytics) {}

    void ScreenVisit(std::string_view screenName) override;
    void LevelStart(std::string_view levelId, int levelNumber,
                    AnalyticsParameters& parameters) override;
    void LevelComplete(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                       int score) override;
    void LevelFail(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                   int score) override;
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& eventData) override;

private:
    BuiltinAnalytics& _analytics;
};

}  // namespace brickfall
