#pragma once

#include "data/tracking/ITracker.h"

namespace brickfall {

class ProgressionAnalytics;

// Analytics for the progression service: level events as progression events under the
// application's version; screen visits and custom events are not its business.
class ProgressionAnalyticsTracker final : public ITracker {
public:
    // Initialises the service.
    explicit ProgressionAnalyticsTracker(ProgressionAnalytics& analytics);

    void ScreenVisit(std::string_view) override {}
    void LevelStart(std::string_view levelId, int levelNumber,
                    AnalyticsParameters& parameters) override;
    void LevelComplete(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                       int score) override;
    void LevelFail(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                   int score) override;
    void CustomEvent(std::string_view, const AnalyticsParameters&) override {}

private:
    ProgressionAnalytics& _analytics;
};

}  // namespace brickfall
