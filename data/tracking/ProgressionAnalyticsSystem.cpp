/*
 * Reports rounds to the progression service as start and complete events under App::kVersion.
 * Awake initializes the service, so it has to run before the first round is reported.
 */
#include "data/tracking/ProgressionAnalyticsSystem.h"

#include "framework/App.h"
#include "sdk/ProgressionAnalytics.h"

namespace brickfall {

void ProgressionAnalyticsSystem::Awake() {
    ProgressionAnalytics::Of(engine()).Initialize();
}

void ProgressionAnalyticsSystem::RoundStart(std::string_view roundID) {
    ProgressionAnalytics::Of(engine()).NewProgressionEvent(ProgressionStatus::Start, App::kVersion,
                                                           roundID);
}

// There is no failed outcome here: an ended round counts as complete whatever its score.
void ProgressionAnalyticsSystem::RoundEnd(std::string_view roundID, int score) {
    ProgressionAnalytics::Of(engine()).NewProgressionEvent(ProgressionStatus::Complete,
                                                           App::kVersion, roundID, score);
}

}  // namespace brickfall
