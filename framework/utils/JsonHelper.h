#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace brickfall {

// Reads and writes JSON text whose top level is an array, through a one-member wrapper
// object {"array": ...}.
class JsonHelper {
public:
    // None, with an error naming the parser's complaint, for malformed text or elements
    // that are not T.
    template <class T>
    static std::optional<std::vector<T>> getJsonArray(std::string_view json) {
        const std::string wrapped = "{\"array\": " + std::string(json) + "}";
        try {
            return nlohmann::json::parse(wrapped).at("array").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& error) {
            Log::Error(std::string("JsonHelper: can't read the JSON array: ") + error.what());
            return std::nullopt;
        }
    }

    template <class T>
    static std::string arrayToJson(const std::vector<T>& array) {
        nlohmann::json wrapper;
        wrapper["array"] = array;
        return wrapper.dump();
    }
};

}  // namespace brickfall
