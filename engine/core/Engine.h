#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourRegistry.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RandomSources.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ServiceBag.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"

namespace brickfall {

// The engine loop: owns every scene object, the clock, the scheduler and the modules.
//
// One frame, in order (RunFrame):
//   1. Scene loads requested earlier complete; modules' OnFrameBegin (platform events).
//   2. Time: unscaledDeltaTime (clamped to 1/3 s), deltaTime = unscaled x timeScale.
//   3. Fixed steps while the scaled time owed covers fixedDeltaTime (at most
//      kMaximumFixedSteps): pending Starts; FixedUpdate; modules' OnFixedStep (physics step
//      and its trigger and collision callbacks); sequences waiting for the fixed step.
//   4. Pending Starts; Update; sequences due this frame (next frame, scaled and real-time
//      waits, wait-until, ended nested sequences), then due calls by name.
//   5. LateUpdate.
//   6. Modules' OnRender.
//   7. Sequences waiting for the end of the frame.
// Destroy() takes effect at the end of each numbered phase (and of each fixed step).
//
// Lifecycle of a behaviour:
//   - Awake: once, when it is first on an object active in the hierarchy (at once when
//     added to such an object; at the end of the batch when added inside one, so a scene's
//     or template's Awakes all see the whole tree). Runs even when the behaviour is disabled.
//   - OnEnable: after Awake and whenever it becomes enabled on an active object.
//   - Start: once, at the next pending-Starts point after its first OnEnable, before its
//     first FixedUpdate, Update or LateUpdate. Nothing else is called before Start.
//   - FixedUpdate / Update / LateUpdate: while started, enabled and active, in execution
//     order, then creation order; behaviours added during a pass wait for the next one.
//   - OnDisable: when disabled, deactivated (its own or an ancestor's SetActive, or
//     re-parenting under an inactive object) or destroyed, if OnEnable had run.
//   - OnDestroy: when destroyed, after OnDisable, if Awake had run.
//   - Deactivation stops the object's sequences; destruction also cancels calls by name.
//   - Handles to a destroyed object or component read empty once the destruction is done.
class Engine {
public:
    static constexpr int kMaximumFixedSteps = 20;
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return _time; }
    SceneManager& scenes() { return _scenes; }
    Scheduler& scheduler() { return _scheduler; }
    LayerTable& layers() { return _layers; }
    // The engine's random source; seeded from the clock unless the launcher seeds it.
    Random& random() { return _randomSources.primary(); }
    // That source and the side streams of other layers, all from one seed.
    RandomSources& randomSources() { return _randomSources; }
    ServiceBag& services() { return _services; }
    Lifecycle& lifecycle() { return _lifecycle; }
    // The update passes' lists (read by tests and benchmarks).
    const BehaviourRegistry& behaviours() const { return _registry; }
    // Resolves the handles to this engine's objects.
    ObjectTable& objectTable() { return _objectTable; }

    // New objects go to the active scene unless a scene is given.
    GameObject& CreateGameObject(std::string name);
    GameObject& CreateGameObject(std::string name, Scene& scene);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Moves a root object (and its children) to the scene kept across scene changes.
    void DontDestroyOnLoad(GameObject& object);

    // Across the loaded scenes and the persistent one, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active root object by name, or a path below it ("Rig/Camera").
    GameObject* Find(std::string_view path) const;

    void AddModule(std::unique_ptr<EngineModule> module);
    void RunFrame(float unscaledDeltaTime = kDefaultFrameTime);
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    // Builds a scene's content inside one lifecycle batch.
    void Build(Scene& scene, const SceneManager::SceneBuilder& builder);

    // Engine side: hierarchy bookkeeping for Transform.
    void MoveToScene(GameObject& object, Scene& scene);
    void HierarchyChanged(GameObject& object);
    void Release(GameObject& object);

private:
    template <class F>
    void ForEachObject(F&& visit, bool includeInactive) const;
    // The components of type T in hierarchy order, walked for again only once the scenes'
    // structure changed: drivers, screens and the UI ask every frame, and a race changes its
    // structure in few of them.
    template <class T>
    const std::vector<void*>& Found(bool includeInactive) const;
    void RunFixedSteps();
    void EndPhase() { _lifecycle.FlushDestroys(); }

    // First in, last out: every object leaves it as it goes.
    ObjectTable _objectTable;
    Time _time;
    RandomSources _randomSources;
    LayerTable _layers;
    ServiceBag _services;
    Scheduler _scheduler;
    BehaviourRegistry _registry;
    Lifecycle _lifecycle;
    std::vector<std::unique_ptr<GameObject>> _objects;
    SceneManager _scenes;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    struct FoundOfType {
        std::uint64_t version = 0;
        bool filled = false;
        std::vector<void*> objects;
    };
    // By type slot, then without and with inactive objects.
    mutable std::vector<std::array<FoundOfType, 2>> _found;
};

template <class F>
void Engine::ForEachObject(F&& visit, bool includeInactive) const {
    for (Scene* scene : _scenes.AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->ForEachInHierarchy(visit, includeInactive);
        }
    }
}

template <class T>
const std::vector<void*>& Engine::Found(bool includeInactive) const {
    const std::size_t slot = TypeSlot::Of<T>();
    if (_found.size() <= slot) {
        _found.resize(slot + 1);
    }
    FoundOfType& cached = _found[slot][includeInactive ? 1 : 0];
    const std::uint64_t version = _lifecycle.structureVersion();
    if (!cached.filled || cached.version != version) {
        cached.objects.clear();
        ForEachObject(
            [&](GameObject& object) {
                // Straight from the components: a list per object was an allocation for
                // each of the thousands of pieces a search for colliders matches.
                for (const auto& component : object.components()) {
                    if (T* match = ComponentAs<T>(*component)) {
                        cached.objects.push_back(match);
                    }
                }
            },
            includeInactive);
        cached.version = version;
        cached.filled = true;
    }
    return cached.objects;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    const std::vector<void*>& found = Found<T>(includeInactive);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (void* match : found) {
        typed.push_back(static_cast<T*>(match));
    }
    return typed;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    const std::vector<void*>& found = Found<T>(includeInactive);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

}  // namespace brickfall
