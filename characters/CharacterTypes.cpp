#include "characters/CharacterTypes.h"

#include "characters/BotController.h"
#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace brickfall {

void CharacterTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CharacterController>("CharacterController");
    registry.AddComponent<BotController>("BotController");
    registry.AddComponent<ActiveRagdoll>("ActiveRagdoll");
    registry.AddComponent<CharacterRenderer>("CharacterRenderer");
    registry.AddComponent<OnFireMeter>("OnFireMeter");
    registry.AddComponent<CharacterEffects>("CharacterEffects");
}

}  // namespace brickfall
