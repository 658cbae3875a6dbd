#include "world/WorldTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "world/BuildingAnchor.h"
#include "world/BuildingController.h"
#include "world/BuildingJoints.h"
#include "world/BuildingPiece.h"
#include "world/BuildingWithEarlyDelete.h"

namespace brickfall {

void WorldTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<BuildingController>("BuildingController");
    registry.AddComponent<BuildingPiece>("BuildingPiece");
    registry.AddComponent<BuildingAnchor>("BuildingAnchor");
    registry.AddComponent<BuildingJoints>("BuildingJoints");
    registry.AddComponent<BuildingWithEarlyDelete>("BuildingWithEarlyDelete");
}

}  // namespace brickfall
