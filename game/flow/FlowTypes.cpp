/*
 * Enters the game manager and the flow states in the type registry, each under a string equal to
 * its class name. The strings stand on their own, so renaming a class leaves its registered name
 * as it was.
 */
#include "game/flow/FlowTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/flow/CamTransitionState.h"
#include "game/flow/EndGameState.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"

namespace brickfall {

void FlowTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<GameManager>("GameManager");
    registry.AddComponent<MainMenuState>("MainMenuState");
    registry.AddComponent<GameplayState>("GameplayState");
    registry.AddComponent<CamTransitionState>("CamTransitionState");
    registry.AddComponent<EndGameState>("EndGameState");
}

}  // namespace brickfall
