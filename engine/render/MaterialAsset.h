#pragma once

#include <memory>
#include <string>

#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

class Material;

// A material as designer data writes it (asset type "Material"): the main colour under its
// property name "_Color", and the name of a main texture, kept until textures are assets.
// Shared and read-only; the renderers naming it share one Material made from it.
class MaterialAsset {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Empty for none.
    std::string texture;

    std::shared_ptr<Material> CreateMaterial() const;
    // One material made on first use and shared by every renderer that names this asset.
    const std::shared_ptr<Material>& SharedMaterial() const;

    static void Describe(TypeBuilder<MaterialAsset>& type) {
        type.Field("_Color", &MaterialAsset::color).Field("texture", &MaterialAsset::texture);
    }

private:
    mutable std::shared_ptr<Material> _shared;
};

}  // namespace brickfall
