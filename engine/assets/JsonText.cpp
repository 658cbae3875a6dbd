#include "engine/assets/JsonText.h"

#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"

namespace brickfall {
namespace {

// Walked with a stack of its own, so a deep tree can't overflow the call stack here.
bool NestsDeeperThan(const nlohmann::json& root, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) {
            return true;
        }
        if (value->is_structured()) {
            for (const nlohmann::json& child : *value) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return false;
}

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text, const std::string& file) {
    nlohmann::json parsed;
    try {
        // The parser itself keeps its own stack; only the readers after it recurse.
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Parse errors and numbers beyond a double's range alike.
        throw AssetError(file + ": not valid JSON: " + error.what());
    }
    if (NestsDeeperThan(parsed, kMaxNesting)) {
        throw AssetError(file + ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    return parsed;
}

}  // namespace brickfall
