/*
 * Binds character component classes to the names they are registered under: Register makes one
 * AddComponent call per class on the registry its caller passes in, and keeps no state of its own.
 */
#include "characters/CharacterTypes.h"

#include "characters/BotController.h"
#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "characters/powerups/PowerupBoulderController.h"
#include "characters/powerups/PowerupFreezeController.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "characters/powerups/PowerupStarController.h"
#include "characters/powerups/RacerPowerups.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace brickfall {

// AddComponent is instantiated here for each class, which is why the headers with the full class
// definitions are included above rather than forward declarations. A further component needs its
// header and a line of its own, with a name that no other line uses.
void CharacterTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CharacterController>("CharacterController");
    registry.AddComponent<BotController>("BotController");
    registry.AddComponent<ActiveRagdoll>("ActiveRagdoll");
    registry.AddComponent<CharacterRenderer>("CharacterRenderer");
    registry.AddComponent<OnFireMeter>("OnFireMeter");
    registry.AddComponent<CharacterEffects>("CharacterEffects");
    registry.AddComponent<RacerPowerups>("RacerPowerups");
    registry.AddComponent<PowerupStarController>("PowerupStarController");
    registry.AddComponent<PowerupJetpackController>("PowerupJetpackController");
    registry.AddComponent<PowerupBoulderController>("PowerupBoulderController");
    registry.AddComponent<PowerupFreezeController>("PowerupFreezeController");
    registry.AddComponent<PowerupHitBarController>("PowerupHitBarController");
}

}  // namespace brickfall
