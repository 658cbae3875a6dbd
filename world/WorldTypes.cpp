#include "world/WorldTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "world/BuildingController.h"
#include "world/BuildingPiece.h"

namespace brickfall {

void WorldTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<BuildingController>("BuildingController");
    registry.AddComponent<BuildingPiece>("BuildingPiece");
}

}  // namespace brickfall
