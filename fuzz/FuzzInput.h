#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace brickfall {

// What every fuzz target needs: the input as text, and a scratch folder of its own that
// lives for the whole run (libFuzzer runs one process per target).
class FuzzInput {
public:
    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
    static const std::filesystem::path& Scratch();
    // Writes the input as the file `name` under the scratch folder, folders made as needed.
    static std::filesystem::path Put(std::string_view name, std::string_view text);
};

}  // namespace brickfall
