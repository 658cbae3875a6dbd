#include "engine/render/MaterialAsset.h"

#include "engine/render/Material.h"

namespace brickfall {

std::shared_ptr<Material> MaterialAsset::CreateMaterial() const {
    return Material::Create({color.r, color.g, color.b, color.a});
}

}  // namespace brickfall
