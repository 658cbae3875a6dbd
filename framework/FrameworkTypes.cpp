/*
 * Ties each framework class to the string that designer data uses for it, then passes the same
 * registry on to the messaging, panel, level loader, save and update registrars.
 */
#include "framework/FrameworkTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/App.h"
#include "framework/PoolSystem.h"
#include "framework/SceneRoot.h"
#include "framework/ServiceLocator.h"
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"
#include "framework/levels/LevelLoaderTypes.h"
#include "framework/messaging/MessagingTypes.h"
#include "framework/resources/ResourcesDataBase.h"
#include "framework/resources/ResourcesSystem.h"
#include "framework/save/SaveTypes.h"
#include "framework/ui/PanelTypes.h"
#include "framework/update/UpdateTypes.h"

namespace brickfall {

void FrameworkTypes::Register(TypeRegistry& registry) {
    // The string is the key, independent of the class name: renaming the class leaves existing
    // data readable, while changing the string breaks data that uses it.
    registry.AddComponent<App>("App");
    registry.AddComponent<ServiceLocator>("ServiceLocator");
    registry.AddComponent<SceneRoot>("SceneRoot");
    registry.AddComponent<PoolSystem>("PoolSystem");
    registry.AddComponent<Fsm>("Fsm");
    registry.AddAsset<ResourcesDataBase>("ResourcesDataBase");
    registry.AddComponent<ResourcesSystem>("ResourcesSystem");
    MessagingTypes::Register(registry);
    PanelTypes::Register(registry);
    levels::LevelLoaderTypes::Register(registry);
    SaveTypes::Register(registry);
    UpdateTypes::Register(registry);
}

}  // namespace brickfall
