#include "characters/PlayerTypes.h"

#include "characters/AimingLineTextureScroller.h"
#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/PlayerSwipeController.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

void PlayerTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<PlayerSwipeController>("PlayerSwipeController");
    registry.AddComponent<ObstacleSeparateJumpTrigger>("ObstacleSeparateJumpTrigger");
    registry.AddComponent<AimingLineTextureScroller>("AimingLineTextureScroller");
}

}  // namespace brickfall
