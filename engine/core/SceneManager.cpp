/*
 * Keeps the loaded scenes, the active one and a queue of requested loads. LoadScene only checks
 * the name and queues it; CompletePendingLoads later unloads what must go, makes the scene and has
 * the engine run its builder. The active pointer refers into the loaded list, so unloading moves
 * it before anyone can read a dead scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace brickfall {

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return false;
    }
    // The name is copied because the caller's view may not last until the load completes. Builders
    // are never removed, so a name checked here is still found in Complete.
    _pending.push_back({std::string(name), mode});
    return true;
}

Scene& SceneManager::CreateScene(std::string name) {
    _loaded.push_back(std::make_unique<Scene>(_engine, std::move(name)));
    return *_loaded.back();
}

// The roots are destroyed while the scene still exists; the caller's reference is dead once this
// returns.
void SceneManager::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        _engine.DestroyImmediate(*root);
    }
    if (_active == &scene) {
        _active = nullptr;
    }
    std::erase_if(_loaded, [&](const auto& loaded) { return loaded.get() == &scene; });
    // The oldest loaded scene takes over. With none left the pointer stays null until
    // GetActiveScene or a load fills it.
    if (!_active && !_loaded.empty()) {
        _active = _loaded.front().get();
    }
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    const auto found = std::find_if(_loaded.begin(), _loaded.end(),
                                    [&](const auto& scene) { return scene->name() == name; });
    return found == _loaded.end() ? nullptr : found->get();
}

Scene& SceneManager::GetActiveScene() {
    if (!_active) {
        _active = _loaded.empty() ? &CreateScene("Untitled") : _loaded.front().get();
    }
    return *_active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    const bool loaded = std::any_of(_loaded.begin(), _loaded.end(), [&](const auto& candidate) {
        return candidate.get() == &scene;
    });
    if (!loaded) {
        Log::Error("Scene '" + scene.name() + "' can't be made active: it is not loaded");
        return false;
    }
    _active = &scene;
    return true;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _loaded) {
        scenes.push_back(scene.get());
    }
    scenes.push_back(_persistent.get());
    return scenes;
}

void SceneManager::CompletePendingLoads() {
    // Taken out first, so a builder that calls LoadScene queues for the next round instead of
    // growing the list being walked. Requests complete in order: two Single loads leave only the
    // second scene.
    const std::vector<PendingLoad> pending = std::move(_pending);
    _pending.clear();
    for (const PendingLoad& load : pending) {
        Complete(load);
    }
}

void SceneManager::Complete(const PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        while (!_loaded.empty()) {
            UnloadScene(*_loaded.back());
        }
    }
    Scene& scene = CreateScene(load.name);
    // Set before the builder runs, so a builder that asks for the active scene during a Single
    // load gets the new one.
    if (load.mode == LoadSceneMode::Single || !_active) {
        _active = &scene;
    }
    _engine.Build(scene, _builders.find(load.name)->second);
}

void SceneManager::UnloadAll() {
    while (!_loaded.empty()) {
        UnloadScene(*_loaded.back());
    }
    // The persistent scene loses its objects but stays itself.
    for (GameObject* root : _persistent->GetRootGameObjects()) {
        _engine.DestroyImmediate(*root);
    }
}

}  // namespace brickfall
