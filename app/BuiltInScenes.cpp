/*
 * Registers the two scenes under their names, each with the function that fills it. The bootstrap
 * scene gets a registry object whose child objects carry the systems, then an App that is given
 * the game scene as its first. The game scene is a single root object.
 */
#include "app/BuiltInScenes.h"

#include "data/player/LinearProgressionSystem.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "framework/App.h"
#include "framework/SceneRoot.h"
#include "framework/ServiceLocator.h"

namespace brickfall {
namespace {

// Each system sits on its own object, named after its type and parented to the registry.
template <class T>
Ref<System> AddSystem(GameObject& registry) {
    GameObject& holder = registry.engine().CreateGameObject(TypeName::Short<T>(), registry.scene());
    holder.transform().SetParent(&registry.transform());
    return Ref<System>(holder.AddComponent<T>());
}

}  // namespace

void BuiltInScenes::Register(SceneManager& scenes) {
    scenes.RegisterScene(kBootstrap, &BuildBootstrap);
    scenes.RegisterScene(kGame, &BuildGame);
}

void BuiltInScenes::BuildBootstrap(Scene& scene) {
    GameObject& registry = scene.CreateGameObject("ServiceLocator");
    ServiceLocator* locator = registry.AddComponent<ServiceLocator>();
    // The order of this list is the order of every fan-out.
    locator->SetSystems({
        AddSystem<PlayerDataSystem>(registry),
        AddSystem<LinearProgressionSystem>(registry),
    });
    // Comes last, so the locator already has its systems when the App is added.
    scene.CreateGameObject("App").AddComponent<App>()->initialScene =
        SceneField(kGame, std::string("scenes/") + kGame);
}

void BuiltInScenes::BuildGame(Scene& scene) {
    scene.CreateGameObject("Game").AddComponent<SceneRoot>();
}

}  // namespace brickfall
