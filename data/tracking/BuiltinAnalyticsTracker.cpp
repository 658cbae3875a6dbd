/*
 * Passes the tracking calls on to the built-in analytics service. Level events carry the level id,
 * plus the score when a level ends; the level number and the caller's parameters are left out,
 * while custom events go through with their data whole.
 */
#include "data/tracking/BuiltinAnalyticsTracker.h"

#include "sdk/BuiltinAnalytics.h"

namespace brickfall {

void BuiltinAnalyticsTracker::ScreenVisit(std::string_view screenName) {
    _analytics.ScreenVisit(screenName);
}

void BuiltinAnalyticsTracker::LevelStart(std::string_view levelId, int /*levelNumber*/,
                                         AnalyticsParameters& /*parameters*/) {
    _analytics.LevelStart(levelId);
}

void BuiltinAnalyticsTracker::LevelComplete(std::string_view levelId, int /*levelNumber*/,
                                            AnalyticsParameters& /*parameters*/, int score) {
    // Built for this call alone, so the caller's `parameters` stay untouched.
    _analytics.LevelComplete(levelId, {{kScoreKey, score}});
}

void BuiltinAnalyticsTracker::LevelFail(std::string_view levelId, int /*levelNumber*/,
                                        AnalyticsParameters& /*parameters*/, int score) {
    _analytics.LevelFail(levelId, {{kScoreKey, score}});
}

void BuiltinAnalyticsTracker::CustomEvent(std::string_view eventName,
                                          const AnalyticsParameters& eventData) {
    _analytics.CustomEvent(eventName, eventData);
}

}  // namespace brickfall
