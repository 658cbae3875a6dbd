#include "engine/assets/JsonText.h"

#include "engine/assets/AssetError.h"

namespace brickfall {

nlohmann::json JsonText::Parse(std::string_view text, const std::string& file) {
    // The readers walk the tree recursively; the limit keeps a hostile file off the stack.
    const auto notTooDeep = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxNesting) {
            throw AssetError(file + ": nested deeper than " + std::to_string(kMaxNesting) +
                             " levels");
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, notTooDeep);
    } catch (const nlohmann::json::exception& error) {
        // Parse errors and numbers beyond a double's range alike.
        throw AssetError(file + ": not valid JSON: " + error.what());
    }
}

}  // namespace brickfall
