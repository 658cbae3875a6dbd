/*
 * Translates the tracking calls for the SDK. A level start sends two things, the SDK's own notice
 * and a custom event, while completion and failure share one finish notice told apart by a flag.
 * The level calls write the id and number into the caller's dictionary before sending it, so those
 * keys are still there after the call returns.
 */
#include "data/tracking/TamselkitAnalyticsTracker.h"

#include <string>

#include "sdk/TamselkitSdk.h"

namespace brickfall {

void TamselkitAnalyticsTracker::AddLevelKeys(std::string_view levelId, int levelNumber,
                                             AnalyticsParameters& parameters) {
    // Assignment replaces an entry already under the key, so a dictionary reused for the next
    // level gets the new values.
    parameters[kLevelIdKey] = std::string(levelId);
    parameters[kLevelNumberKey] = std::to_string(levelNumber);
}

void TamselkitAnalyticsTracker::ScreenVisit(std::string_view screenName) {
    _sdk.TrackCustomEvent(kScreenVisitEvent, {{"Screen", std::string(screenName)}});
}

void TamselkitAnalyticsTracker::LevelStart(std::string_view levelId, int levelNumber,
                                           AnalyticsParameters& parameters) {
    _sdk.GameStarted();
    AddLevelKeys(levelId, levelNumber, parameters);
    CustomEvent(kLevelStartEvent, parameters);
}

void TamselkitAnalyticsTracker::LevelComplete(std::string_view levelId, int levelNumber,
                                              AnalyticsParameters& parameters, int score) {
    AddLevelKeys(levelId, levelNumber, parameters);
    // A float holds whole scores exactly up to 16,777,216; larger ones may be rounded.
    _sdk.GameFinished(true, static_cast<float>(score), parameters);
}

void TamselkitAnalyticsTracker::LevelFail(std::string_view levelId, int levelNumber,
                                          AnalyticsParameters& parameters, int score) {
    AddLevelKeys(levelId, levelNumber, parameters);
    _sdk.GameFinished(false, static_cast<float>(score), parameters);
}

void TamselkitAnalyticsTracker::CustomEvent(std::string_view eventName,
                                            const AnalyticsParameters& eventData) {
    _sdk.TrackCustomEvent(eventName, eventData);
}

}  // namespace brickfall
