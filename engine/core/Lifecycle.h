#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace brickfall {

class Behaviour;
class BehaviourRegistry;
class Component;
class Engine;
class GameObject;
class Scheduler;

// Sends the lifecycle notices (Awake, OnEnable, OnDisable, OnDestroy) as objects and
// components are added, activated, enabled and destroyed, and carries out destruction.
// The rules are listed in Engine.h.
class Lifecycle {
public:
    Lifecycle(Engine& engine, BehaviourRegistry& registry, Scheduler& scheduler);

    void ComponentAdded(Component& component);
    void EnabledChanged(Behaviour& behaviour);
    // After SetActive or re-parenting: refreshes active-in-hierarchy below `object` and
    // sends the notices for what changed.
    void RefreshActivation(GameObject& object);

    // While a batch is open, added components wait; closing the outermost batch wakes them
    // in the order they were added, so every Awake sees the whole batch in place.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    // Grows whenever components are added or removed or objects move in the hierarchy, so
    // caches of "who is where" know when to look again.
    std::uint64_t structureVersion() const { return _structureVersion; }
    // For moves the notices above do not see: a new sibling order, a change of scene.
    void NoteStructureChanged() { ++_structureVersion; }

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

private:
    void Wake(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void Forget(Behaviour& behaviour);
    void Release(GameObject& object);

    Engine& _engine;
    BehaviourRegistry& _registry;
    Scheduler& _scheduler;
    int _batchDepth = 0;
    std::uint64_t _structureVersion = 0;
    std::vector<Ref<Behaviour>> _batch;
    std::vector<Ref<GameObject>> _objectsToDestroy;
    std::vector<Ref<Component>> _componentsToDestroy;
};

}  // namespace brickfall
