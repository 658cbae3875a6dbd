/*
 * Writes progression events, the initialize call and the build id to the local event log, one line
 * per call. Of keeps one instance in the engine's service bag, and the constructor binds its log
 * to the service name that marks those lines.
 */
#include "sdk/ProgressionAnalytics.h"

#include "engine/core/Engine.h"

namespace brickfall {
namespace {

// The switch has no default, so a compiler can warn when a new status is left out. Fail breaks out
// to the final return, which also catches values outside the enum.
const char* NameOf(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            break;
    }
    return "Fail";
}

}  // namespace

ProgressionAnalytics::ProgressionAnalytics(Engine& engine)
    : _log(engine, "progression_analytics") {}

ProgressionAnalytics& ProgressionAnalytics::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    if (ProgressionAnalytics* analytics = services.Find<ProgressionAnalytics>()) {
        return *analytics;
    }
    return services.Emplace<ProgressionAnalytics>(engine);
}

void ProgressionAnalytics::Initialize() {
    _log.Append("Initialize");
}

void ProgressionAnalytics::NewProgressionEvent(ProgressionStatus status,
                                               std::string_view progression01,
                                               std::string_view progression02,
                                               std::optional<int> score) {
    nlohmann::json arguments = {{"status", NameOf(status)},
                                {"progression01", progression01},
                                {"progression02", progression02}};
    // Without a score the key is left out, which keeps a score of 0 apart from no score.
    if (score) {
        arguments["score"] = *score;
    }
    _log.Append("NewProgressionEvent", arguments);
}

void ProgressionAnalytics::SetBuildIdForAllPlatforms(std::string_view buildId) {
    _log.Append("SetBuildIdForAllPlatforms", {{"buildId", buildId}});
}

}  // namespace brickfall
