#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/TrajectoryLine.h"

namespace brickfall {

void RenderTypes::Register(TypeRegistry& registry) {
    registry.AddAsset<MaterialAsset>("Material");
    registry.AddComponent<TrajectoryLine>("TrajectoryLine");
}

}  // namespace brickfall
