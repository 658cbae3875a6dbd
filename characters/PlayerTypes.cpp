/*
 * Ties each player component class to the string name the registry knows it by.
 */
#include "characters/PlayerTypes.h"

#include "characters/AimingLineTextureScroller.h"
#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/OldPlayerController.h"
#include "characters/PlayerABTestHandler.h"
#include "characters/PlayerSwipeController.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

// The names are written out by hand, so renaming a class does not change its string. A new player
// component needs its own line here.
void PlayerTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<OldPlayerController>("OldPlayerController");
    registry.AddComponent<PlayerSwipeController>("PlayerSwipeController");
    registry.AddComponent<PlayerABTestHandler>("PlayerABTestHandler");
    registry.AddComponent<ObstacleSeparateJumpTrigger>("ObstacleSeparateJumpTrigger");
    registry.AddComponent<AimingLineTextureScroller>("AimingLineTextureScroller");
}

}  // namespace brickfall
