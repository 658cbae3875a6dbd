/*
 * Keeps layer names in a fixed array indexed by layer number, where an empty string marks an
 * unnamed layer, and turns names back into numbers and masks.
 */
#include "engine/core/LayerTable.h"

#include "engine/core/Log.h"

namespace brickfall {

LayerTable::LayerTable() {
    _names[0] = "Default";
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0.." +
                   std::to_string(kLayerCount - 1));
        return false;
    }
    _names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

const std::string& LayerTable::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return IsValid(layer) ? _names[static_cast<std::size_t>(layer)] : none;
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (_names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Names on layers 0 and 3 give 1 | 8 = 9. The unsigned 1 keeps the shift to bit 31
            // well defined.
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace brickfall
