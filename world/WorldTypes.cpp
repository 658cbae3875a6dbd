/*
 * Enters the world's component classes in the type registry, each under a text name equal to its
 * class name.
 */
#include "world/WorldTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "world/Boundaries.h"
#include "world/BuildingAnchor.h"
#include "world/BuildingController.h"
#include "world/BuildingJoints.h"
#include "world/BuildingPiece.h"
#include "world/BuildingWithEarlyDelete.h"
#include "world/CustomObstacleWithAnimationController.h"
#include "world/MovableObstacleTransformUpdater.h"
#include "world/MovingObstacleTransformUpdater.h"
#include "world/ParticlesToggle.h"
#include "world/SimpleRotator.h"
#include "world/SpinningObstacleTransfomUpdater.h"
#include "world/TriggerCollidersActions.h"

namespace brickfall {

// Each class is a template argument, which is why the headers of all of them are included above. A
// new world component needs its include and its own line here.
void WorldTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<BuildingController>("BuildingController");
    registry.AddComponent<BuildingPiece>("BuildingPiece");
    registry.AddComponent<BuildingAnchor>("BuildingAnchor");
    registry.AddComponent<BuildingJoints>("BuildingJoints");
    registry.AddComponent<BuildingWithEarlyDelete>("BuildingWithEarlyDelete");
    registry.AddComponent<MovingObstacleTransformUpdater>("MovingObstacleTransformUpdater");
    // The name is a plain string that the compiler doesn't compare with the class, so renaming the
    // class leaves it as it was. Both use the same spelling here.
    registry.AddComponent<SpinningObstacleTransfomUpdater>("SpinningObstacleTransfomUpdater");
    registry.AddComponent<MovableObstacleTransformUpdater>("MovableObstacleTransformUpdater");
    registry.AddComponent<CustomObstacleWithAnimationController>(
        "CustomObstacleWithAnimationController");
    // Its handlers are subscribed from code, and its class declares no Describe of its own.
    registry.AddComponent<TriggerCollidersActions>("TriggerCollidersActions");
    registry.AddComponent<Boundaries>("Boundaries");
    registry.AddComponent<SimpleRotator>("SimpleRotator");
    registry.AddComponent<ParticlesToggle>("ParticlesToggle");
}

}  // namespace brickfall
