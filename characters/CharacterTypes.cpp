#include "characters/CharacterTypes.h"

#include "characters/CharacterController.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace brickfall {

void CharacterTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CharacterController>("CharacterController");
    registry.AddComponent<ActiveRagdoll>("ActiveRagdoll");
}

}  // namespace brickfall
