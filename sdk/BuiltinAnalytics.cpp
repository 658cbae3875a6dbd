/*
 * Records analytics calls as lines of the local event log. The public methods pick the call's name
 * and hand over to one of two private helpers, which build the JSON arguments with or without a
 * data object; the call log adds the rest of the line.
 */
#include "sdk/BuiltinAnalytics.h"

#include "engine/core/Engine.h"

namespace brickfall {

BuiltinAnalytics::BuiltinAnalytics(Engine& engine) : _log(engine, "builtin_analytics") {}

BuiltinAnalytics& BuiltinAnalytics::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    // Looking first lets later calls share the instance that the first one made.
    if (BuiltinAnalytics* analytics = services.Find<BuiltinAnalytics>()) {
        return *analytics;
    }
    return services.Emplace<BuiltinAnalytics>(engine);
}

void BuiltinAnalytics::ScreenVisit(std::string_view screenName) {
    Named("ScreenVisit", screenName);
}

void BuiltinAnalytics::LevelStart(std::string_view levelName) {
    Named("LevelStart", levelName);
}

void BuiltinAnalytics::LevelComplete(std::string_view levelName, const AnalyticsParameters& data) {
    NamedWithData("LevelComplete", levelName, data);
}

void BuiltinAnalytics::LevelFail(std::string_view levelName, const AnalyticsParameters& data) {
    NamedWithData("LevelFail", levelName, data);
}

void BuiltinAnalytics::CustomEvent(std::string_view eventName, const AnalyticsParameters& data) {
    NamedWithData("CustomEvent", eventName, data);
}

void BuiltinAnalytics::Named(std::string_view call, std::string_view name) {
    // nlohmann reads a braced list of pairs that start with a string as an object, here one with
    // the single key "name".
    _log.Append(call, {{"name", name}});
}

void BuiltinAnalytics::NamedWithData(std::string_view call, std::string_view name,
                                     const AnalyticsParameters& data) {
    // An empty map still writes "data", as {}.
    _log.Append(call, {{"name", name}, {"data", ToJson(data)}});
}

}  // namespace brickfall
