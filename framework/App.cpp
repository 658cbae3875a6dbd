/*
 * Polls the service locator each frame and, once it reports ready, runs one coroutine that loads
 * and activates the initial scene, then signals the systems.
 */
#include "framework/App.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void App::Awake() {
    _serviceLocator = ServiceLocator::Instance(engine());
}

void App::Update() {
    if (!_gameLoaded && _serviceLocator && _serviceLocator->IsReady()) {
        _gameLoaded = true;
        StartCoroutine(LoadSequence(), "LoadSequence");
    }
}

Coroutine App::LoadSequence() {
    // Only the file stem serves as the scene name: "Scenes/Main.scene" becomes "Main", and a bare
    // "Main" stays as it is.
    const std::string sceneName = std::filesystem::path(initialScene.SceneName()).stem().string();
    SceneManager& scenes = engine().scenes();
    if (scenes.sceneCount() == 1) {
        if (!scenes.GetSceneByName(sceneName)) {
            scenes.LoadScene(sceneName, LoadSceneMode::Additive);
        }
        co_await NextFrame();
    }
    if (Scene* game = scenes.GetSceneByName(sceneName)) {
        scenes.SetActiveScene(*game);
    }
    OnGameLoaded();
}

void App::OnGameLoaded() {
    if (_serviceLocator) {
        _serviceLocator->OnGameLoaded();
    }
}

}  // namespace brickfall
