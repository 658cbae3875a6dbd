/*
 * Converts the typed values of analytics events into JSON and into plain text by visiting
 * whichever alternative the variant holds. The map overload works key by key through the
 * single-value one.
 */
#include "sdk/AnalyticsParameters.h"

#include <cstdio>
#include <type_traits>

#include "engine/platform/EventLog.h"

namespace brickfall {

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            // The visitor takes a const reference, so decay is needed before the type can equal
            // plain float.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, float>) {
                return EventLog::Short(held);
            } else {
                return held;
            }
        },
        value);
}

nlohmann::json ToJson(const AnalyticsParameters& parameters) {
    // Starting from an explicit object makes an event without parameters {} and not null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        object[key] = ToJson(value);
    }
    return object;
}

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            // Texts and bools need branches ahead of the last one: to_string takes no string and
            // would write true as 1.
            if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<Held, float>) {
                char text[32];
                std::snprintf(text, sizeof text, "%.3f", static_cast<double>(held));
                return text;
            } else {
                return std::to_string(held);
            }
        },
        value);
}

}  // namespace brickfall
