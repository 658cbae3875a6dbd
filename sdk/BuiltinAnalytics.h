#pragma once

#include <string_view>

#include "sdk/AnalyticsParameters.h"
#include "sdk/ServiceCallLog.h"

namespace brickfall {

class Engine;

// The engine's built-in analytics, kept local: every call becomes one line of the event log
// (service "builtin_analytics") with its data as typed values.
class BuiltinAnalytics {
public:
    explicit BuiltinAnalytics(Engine& engine);
    // The engine's service, made on first use.
    static BuiltinAnalytics& Of(Engine& engine);

    void ScreenVisit(std::string_view screenName);
    void LevelStart(std::string_view levelName);
    void LevelComplete(std::string_view levelName, const AnalyticsParameters& data);
    void LevelFail(std::string_view levelName, const AnalyticsParameters& data);
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& data);

private:
    void Named(std::string_view call, std::string_view name);
    void NamedWithData(std::string_view call, std::string_view name,
                       const AnalyticsParameters& data);

    ServiceCallLog _log;
};

}  // namespace brickfall
