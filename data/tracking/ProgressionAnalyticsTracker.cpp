/*
 * Maps level start, completion and failure to progression events with the matching status, under
 * App::kVersion and the level id. The level number and the caller's parameters are not sent, so
 * keys another tracker adds to them have no effect here.
 */
#include "data/tracking/ProgressionAnalyticsTracker.h"

#include "framework/App.h"
#include "sdk/ProgressionAnalytics.h"

namespace brickfall {

ProgressionAnalyticsTracker::ProgressionAnalyticsTracker(ProgressionAnalytics& analytics)
    : _analytics(analytics) {
    // Done on construction, so the service is initialized before this tracker's first event.
    _analytics.Initialize();
}

void ProgressionAnalyticsTracker::LevelStart(std::string_view levelId, int /*levelNumber*/,
                                             AnalyticsParameters& /*parameters*/) {
    _analytics.NewProgressionEvent(ProgressionStatus::Start, App::kVersion, levelId);
}

void ProgressionAnalyticsTracker::LevelComplete(std::string_view levelId, int /*levelNumber*/,
                                                AnalyticsParameters& /*parameters*/, int score) {
    _analytics.NewProgressionEvent(ProgressionStatus::Complete, App::kVersion, levelId, score);
}

void ProgressionAnalyticsTracker::LevelFail(std::string_view levelId, int /*levelNumber*/,
                                            AnalyticsParameters& /*parameters*/, int score) {
    _analytics.NewProgressionEvent(ProgressionStatus::Fail, App::kVersion, levelId, score);
}

}  // namespace brickfall
