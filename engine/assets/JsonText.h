#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brickfall {

// Parses outside JSON text for the readers that walk it recursively: malformed text,
// numbers beyond a double's range and nesting deeper than kMaxNesting all throw one
// AssetError naming `file`, never anything else.
class JsonText {
public:
    static constexpr int kMaxNesting = 128;

    static nlohmann::json Parse(std::string_view text, const std::string& file);
};

}  // namespace brickfall
