/*
 * Makes render materials from the asset's colour; SharedMaterial caches its one, while
 * CreateMaterial returns a new one each call.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/render/Material.h"

namespace brickfall {

std::shared_ptr<Material> MaterialAsset::CreateMaterial() const {
    return Material::Create({color.r, color.g, color.b, color.a});
}

const std::shared_ptr<Material>& MaterialAsset::SharedMaterial() const {
    if (!_shared) {
        _shared = CreateMaterial();
    }
    return _shared;
}

}  // namespace brickfall
