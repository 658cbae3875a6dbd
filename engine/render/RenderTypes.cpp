#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"

namespace brickfall {

void RenderTypes::Register(TypeRegistry& registry) {
    registry.AddAsset<MaterialAsset>("Material");
}

}  // namespace brickfall
