/*
 * Enters the savable components in the type registry, and their Data records in the
 * ComponentDataTypes belonging to that same registry. The two tables do different work: a
 * component missing from the second can still be created by name, but SceneDataJson leaves its
 * records out of the file for want of a tag.
 */
#include "framework/save/SaveTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/Entity.h"
#include "framework/save/LevelLoaderSystem.h"
#include "framework/save/SaveLoadSystem.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"

namespace brickfall {

void SaveTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<Entity>("Entity");
    registry.AddComponent<SavedActiveState>("SavedActiveState");
    registry.AddComponent<SavedValues>("SavedValues");
    registry.AddComponent<SaveLoadSystem>("SaveLoadSystem");
    registry.AddComponent<LevelLoaderSystem>("LevelLoaderSystem");
    ComponentDataTypes& records = ComponentDataTypes::Of(registry);
    records.Add<Entity::Data>("Entity.Data");
    records.Add<SavedActiveState::Data>("SavedActiveState.Data");
    records.Add<SavedValues::Data>("SavedValues.Data");
}

}  // namespace brickfall
