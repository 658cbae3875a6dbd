#include "characters/CharacterTypes.h"

#include "characters/CharacterController.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

void CharacterTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CharacterController>("CharacterController");
}

}  // namespace brickfall
