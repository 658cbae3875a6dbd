/*
 * Adds the two level loaders and the example level to the type registry as components, each under
 * a string equal to its class name.
 */
#include "framework/levels/LevelLoaderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/levels/ExampleLevel.h"
#include "framework/levels/PrefabLevelLoaderSystem.h"
#include "framework/levels/SceneLevelLoaderSystem.h"

namespace brickfall::levels {

void LevelLoaderTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<PrefabLevelLoaderSystem>("PrefabLevelLoaderSystem");
    registry.AddComponent<SceneLevelLoaderSystem>("SceneLevelLoaderSystem");
    registry.AddComponent<ExampleLevel>("ExampleLevel");
}

}  // namespace brickfall::levels
