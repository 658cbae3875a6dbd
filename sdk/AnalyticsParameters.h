#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace brickfall {

// One value of an analytics event: a 32-bit integer, a bool, a 32-bit float or a text.
using AnalyticsValue = std::variant<std::int32_t, bool, float, std::string>;
// An event's parameters by key. Sorted, so every service writes them in the same order.
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// Each value keeps its own JSON type; a float is written as its shortest decimal text
// (0.1f as 0.1, not as the double it widens to).
nlohmann::json ToJson(const AnalyticsValue& value);
nlohmann::json ToJson(const AnalyticsParameters& parameters);
// For people and journals: integers and bools as C++ writes them, floats with three
// decimals, texts as they are.
std::string ToText(const AnalyticsValue& value);

}  // namespace brickfall
