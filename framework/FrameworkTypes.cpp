#include "framework/FrameworkTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/App.h"
#include "framework/PoolSystem.h"
#include "framework/SceneRoot.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void FrameworkTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<App>("App");
    registry.AddComponent<ServiceLocator>("ServiceLocator");
    registry.AddComponent<SceneRoot>("SceneRoot");
    registry.AddComponent<PoolSystem>("PoolSystem");
}

}  // namespace brickfall
