/*
 * Reads an object's entity identifier by passing its address to Entity::GetEntityId.
 */
#include "framework/save/EntityIdExtensions.h"

#include "framework/save/Entity.h"

namespace brickfall {

std::optional<std::string> EntityIdExtensions::GetId(const GameObject& object) {
    return Entity::GetEntityId(&object);
}

}  // namespace brickfall
