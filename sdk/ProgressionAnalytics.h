#pragma once

#include <optional>
#include <string_view>

#include "sdk/ServiceCallLog.h"

namespace brickfall {

class Engine;

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics service for progression events, kept local: every call becomes one line of
// the event log (service "progression_analytics").
class ProgressionAnalytics {
public:
    explicit ProgressionAnalytics(Engine& engine);
    // The engine's service, made on first use.
    static ProgressionAnalytics& Of(Engine& engine);

    void Initialize();
    // Start events carry no score; complete and fail events do.
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02,
                             std::optional<int> score = std::nullopt);
    void SetBuildIdForAllPlatforms(std::string_view buildId);

private:
    ServiceCallLog _log;
};

}  // namespace brickfall
