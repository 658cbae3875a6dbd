#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace brickfall {

// Finds an installed font file by name in the system's and the user's font folders.
class FontLocator {
public:
    static constexpr std::string_view kDefaultFont = "DejaVuSans.ttf";

    static std::optional<std::filesystem::path> Find(std::string_view fileName);
};

}  // namespace brickfall
