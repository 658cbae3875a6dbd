#pragma once

#include <string>

#include "engine/assets/AssetRef.h"

namespace brickfall {

// One aspect: a data asset without fields ({"type": "AspectType"}), so that each file is an
// identity of its own. The manager tells aspects apart by asset; Aspects::HasAspect by the
// asset's name (its file name).
struct AspectType {
    // "examples/aspects/enemy" -> "enemy".
    static std::string NameOf(const AssetRef<AspectType>& aspect) {
        const std::string& path = aspect.path();
        return path.substr(path.find_last_of('/') + 1);
    }
};

}  // namespace brickfall
