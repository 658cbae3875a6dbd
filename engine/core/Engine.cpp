/*
 * Keeps scene objects in two structures at once: `_objects` owns them in no meaningful order,
 * while scene roots and transform children give the hierarchy that searches walk. Creation enters
 * an object in both and Release takes it out of both. Destroy only files a request with the
 * lifecycle, now or through a scheduled call, and EndPhase carries the requests out between the
 * stages of RunFrame. RunFrame drives the modules, registry passes and scheduler in a fixed order,
 * with RunFixedSteps nested between the clock's advance and Update.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/EraseLast.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"

namespace brickfall {

// Follows the member declaration order, so the clock exists before the scheduler, and the registry
// and scheduler exist before the lifecycle that receives them.
Engine::Engine() : _scheduler(_time), _lifecycle(*this, _registry, _scheduler), _scenes(*this) {}

Engine::~Engine() {
    // Unloading and the flush come first, so hooks run by the pending destroys still find the
    // modules and services in place.
    _scenes.UnloadAll();
    _lifecycle.FlushDestroys();
    _modules.clear();
    _services.Clear();
}

GameObject& Engine::CreateGameObject(std::string name) {
    return CreateGameObject(std::move(name), _scenes.GetActiveScene());
}

GameObject& Engine::CreateGameObject(std::string name, Scene& scene) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& created = *object;
    // Records the place the object is about to take in `_objects`, which lets Release remove it
    // without a search.
    created._storageIndex = _objects.size();
    _objects.push_back(std::move(object));
    scene._roots.push_back(&created.transform());
    return created;
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        _lifecycle.RequestDestroy(object);
        return;
    }
    // The call holds a handle instead of a reference because the object may be destroyed by other
    // means before the delay ends; the handle then reads empty and nothing happens.
    Ref<GameObject> target(object);
    _scheduler.Schedule({}, {}, delaySeconds, 0.0, [this, target] {
        if (GameObject* alive = target.Get()) {
            _lifecycle.RequestDestroy(*alive);
        }
    });
}

void Engine::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        _lifecycle.RequestDestroy(component);
        return;
    }
    Ref<Component> target(component);
    _scheduler.Schedule({}, {}, delaySeconds, 0.0, [this, target] {
        if (Component* alive = target.Get()) {
            _lifecycle.RequestDestroy(*alive);
        }
    });
}

void Engine::DestroyImmediate(GameObject& object) {
    _lifecycle.DestroyNow(object);
}

void Engine::DestroyImmediate(Component& component) {
    _lifecycle.DestroyNow(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    if (&root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping " +
                         root.gameObject().name() + " with its children",
                     &object);
    }
    Scene& persistent = _scenes.persistentScene();
    GameObject& rootObject = root.gameObject();
    if (&rootObject.scene() == &persistent) {
        return;
    }
    // The old scene's list must be edited before MoveToScene, which overwrites the scene this line
    // reads.
    std::erase(rootObject.scene()._roots, &root);
    persistent._roots.push_back(&root);
    MoveToScene(rootObject, persistent);
}

void Engine::MoveToScene(GameObject& object, Scene& scene) {
    // Lookups cached by structure version are walked again after the move, since their hierarchy
    // order depends on the scene.
    _lifecycle.NoteStructureChanged();
    object.ForEachInHierarchy([&](GameObject& node) { node._scene = &scene; });
}

void Engine::HierarchyChanged(GameObject& object) {
    _lifecycle.RefreshActivation(object);
}

// Unlinks the transform first, while the object still exists, then fills its slot with the last
// object. Releasing index 1 of 4 moves the object at 3 to 1, updates its stored index to 1 and
// pops the end. The pop destroys the object, so `object` dangles afterwards.
void Engine::Release(GameObject& object) {
    Transform* parent = object.transform().parent();
    EraseLast(parent ? parent->_children : object.scene()._roots, &object.transform());
    const std::size_t index = object._storageIndex;
    if (index + 1 != _objects.size()) {
        std::swap(_objects[index], _objects.back());
        _objects[index]->_storageIndex = index;
    }
    _objects.pop_back();
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    const std::vector<GameObject*> tagged = FindGameObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> tagged;
    ForEachObject(
        [&](GameObject& object) {
            if (object.CompareTag(tag)) {
                tagged.push_back(&object);
            }
        },
        false);
    return tagged;
}

GameObject* Engine::Find(std::string_view path) const {
    // "Rig/Camera" splits into "Rig" and "Camera"; without a slash the whole path is the root
    // name. A root that matches but lacks an active target doesn't end the search, so later roots
    // of the same name are tried too.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view below =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : _scenes.AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->activeInHierarchy() && root->name() == rootName) {
                if (Transform* found = root->transform().Find(below);
                    found && found->gameObject().activeInHierarchy()) {
                    return &found->gameObject();
                }
            }
        }
    }
    return nullptr;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    _modules.push_back(std::move(module));
}

void Engine::Build(Scene& scene, const SceneManager::SceneBuilder& builder) {
    LifecycleBatch batch(_lifecycle);
    builder(scene);
}

// Also reaches enabled behaviours whose Start is still pending, because ForEachEnabled doesn't
// test for having started.
void Engine::NotifyFocus(bool hasFocus) {
    _registry.ForEachEnabled([&](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
    _registry.ForEachEnabled([&](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Engine::RunFixedSteps() {
    const int steps = _time.TakeFixedSteps(kMaximumFixedSteps);
    for (int step = 0; step < steps; ++step) {
        _time.BeginFixedStep();
        // Repeated in each step, so behaviours queued by one step can start before the next step's
        // FixedUpdate.
        _registry.RunPendingStarts();
        _registry.RunPass(BehaviourRegistry::kFixedUpdate);
        for (const auto& module : _modules) {
            module->OnFixedStep(*this, _time.fixedDeltaTime());
        }
        _scheduler.ResumeFixedStep();
        _time.EndFixedStep();
        EndPhase();
    }
}

void Engine::RunFrame(float unscaledDeltaTime) {
    EndPhase();  // anything destroyed between frames
    _scenes.CompletePendingLoads();
    for (const auto& module : _modules) {
        module->OnFrameBegin(*this);
    }
    EndPhase();

    _time.BeginFrame(unscaledDeltaTime);
    RunFixedSteps();

    // Needed again after the fixed steps: there may have been none this frame, or they may have
    // queued new behaviours.
    _registry.RunPendingStarts();
    _registry.RunPass(BehaviourRegistry::kUpdate);
    _scheduler.ResumeFrame();
    EndPhase();

    // Starts aren't run between Update and this pass, so a behaviour created during Update waits
    // until the next frame for its first LateUpdate.
    _registry.RunPass(BehaviourRegistry::kLateUpdate);
    EndPhase();

    for (const auto& module : _modules) {
        module->OnRender(*this);
    }
    _scheduler.ResumeEndOfFrame();
    EndPhase();
}

}  // namespace brickfall
