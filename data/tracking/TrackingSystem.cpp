/*
 * Fans each analytics event out to the trackers built from the switches. The event methods go
 * through ForEachTracker, which builds the list on demand and then calls the trackers one after
 * another in the order Initialize added them. ChangeBuildID stands apart and talks to the
 * progression service directly, whatever the switches say.
 */
#include "data/tracking/TrackingSystem.h"

#include "data/tracking/BuiltinAnalyticsTracker.h"
#include "data/tracking/ProgressionAnalyticsTracker.h"
#include "data/tracking/TamselkitAnalyticsTracker.h"
#include "sdk/BuiltinAnalytics.h"
#include "sdk/ProgressionAnalytics.h"
#include "sdk/TamselkitSdk.h"

namespace brickfall {

// Appends to the list without clearing it, so it is to run once: a second run adds another set,
// and events then go out twice.
void TrackingSystem::Initialize() {
    if (_enableTamselkitAnalytics) {
        _trackers.push_back(
            std::make_unique<TamselkitAnalyticsTracker>(TamselkitSdk::Of(engine())));
    }
    if (_enableBuiltinAnalytics) {
        _trackers.push_back(
            std::make_unique<BuiltinAnalyticsTracker>(BuiltinAnalytics::Of(engine())));
    }
    if (_enableProgressionAnalytics) {
        _trackers.push_back(
            std::make_unique<ProgressionAnalyticsTracker>(ProgressionAnalytics::Of(engine())));
    }
}

template <class Call>
void TrackingSystem::ForEachTracker(Call&& call) {
    // An empty list is the sign that nothing is built yet. With all three switches off it stays
    // empty, so the switches are read again on the next call.
    if (_trackers.empty()) {
        Initialize();
    }
    for (const std::unique_ptr<ITracker>& tracker : _trackers) {
        call(*tracker);
    }
}

void TrackingSystem::ScreenVisit(std::string_view screenName) {
    ForEachTracker([&](ITracker& tracker) { tracker.ScreenVisit(screenName); });
}

void TrackingSystem::LevelStart(std::string_view levelId, int levelNumber,
                                AnalyticsParameters& parameters) {
    // The trackers share one `parameters` by reference, so keys the Tamselkit tracker adds are
    // seen by those after it and by the caller.
    ForEachTracker(
        [&](ITracker& tracker) { tracker.LevelStart(levelId, levelNumber, parameters); });
}

void TrackingSystem::LevelComplete(std::string_view levelId, int levelNumber,
                                   AnalyticsParameters& parameters, int score) {
    ForEachTracker(
        [&](ITracker& tracker) { tracker.LevelComplete(levelId, levelNumber, parameters, score); });
}

void TrackingSystem::LevelFail(std::string_view levelId, int levelNumber,
                               AnalyticsParameters& parameters, int score) {
    ForEachTracker(
        [&](ITracker& tracker) { tracker.LevelFail(levelId, levelNumber, parameters, score); });
}

void TrackingSystem::CustomEvent(std::string_view eventName, const AnalyticsParameters& eventData) {
    ForEachTracker([&](ITracker& tracker) { tracker.CustomEvent(eventName, eventData); });
}

void TrackingSystem::ChangeBuildID(std::string_view buildID) {
    ProgressionAnalytics::Of(engine()).SetBuildIdForAllPlatforms(buildID);
}

}  // namespace brickfall
