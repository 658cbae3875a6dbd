#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brickfall {

// Names of the 32 object layers. Layer 0 is "Default"; the others start unnamed.
class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    LayerTable();

    // Returns false (and logs) for an index outside 0..31.
    bool SetLayerName(int layer, std::string name);
    // The layer's name, or "" for an unnamed or invalid layer.
    const std::string& LayerToName(int layer) const;
    // The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    // A bit mask of the named layers; unknown names are skipped.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    static bool IsValid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::string, kLayerCount> _names;
};

}  // namespace brickfall
