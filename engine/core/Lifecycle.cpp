/*
 * Moves behaviours through waking, enabling, disabling and destruction, with flags on each
 * behaviour and object guarding against repeated notices. Additions, activation changes and
 * enabled changes all lead to Wake or Disable, which also keep the registry in step. Destruction
 * is either requested and carried out by FlushDestroys, or done at once by DestroyNow. Notices run
 * code that may change the hierarchy, so work is listed as Refs first and each Ref is checked
 * again before use.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace brickfall {
namespace {

// Lists parents before their children and includes inactive objects, which must be destroyed too.
std::vector<Ref<GameObject>> SubtreeOf(GameObject& root) {
    std::vector<Ref<GameObject>> subtree;
    root.ForEachInHierarchy([&](GameObject& object) { subtree.emplace_back(object); });
    return subtree;
}

// Into a list the caller keeps across objects: a building switching on or off lists the
// behaviours of dozens of pieces at once, and a fresh list per piece showed in the pool's cost.
std::vector<Ref<Behaviour>>& ListBehaviours(const GameObject& object,
                                            std::vector<Ref<Behaviour>>& behaviours) {
    behaviours.clear();
    for (const auto& component : object.components()) {
        if (Behaviour* behaviour = component->AsBehaviour()) {
            behaviours.emplace_back(behaviour);
        }
    }
    return behaviours;
}

}  // namespace

Lifecycle::Lifecycle(Engine& engine, BehaviourRegistry& registry, Scheduler& scheduler)
    : _engine(engine), _registry(registry), _scheduler(scheduler) {}

void Lifecycle::ComponentAdded(Component& component) {
    ++_structureVersion;
    Behaviour* behaviour = component.AsBehaviour();
    if (!behaviour) {
        return;
    }
    _registry.Add(*behaviour);
    if (_batchDepth > 0) {
        // This flag makes Wake return early, so activating or enabling the behaviour during the
        // batch can't wake it ahead of the others.
        behaviour->_awaitingBatch = true;
        _batch.emplace_back(behaviour);
        return;
    }
    Wake(*behaviour);
}

void Lifecycle::EndBatch() {
    if (--_batchDepth > 0) {
        return;
    }
    // Taken out before any notice runs, so an Awake that opens a batch of its own fills a fresh
    // list and leaves this loop alone.
    std::vector<Ref<Behaviour>> batch = std::move(_batch);
    _batch.clear();
    // The flags are all cleared before the first Wake, so one Awake can enable or activate another
    // member of the batch. That member's own turn then sends nothing twice.
    for (const Ref<Behaviour>& ref : batch) {
        if (Behaviour* behaviour = ref.Get()) {
            behaviour->_awaitingBatch = false;
        }
    }
    for (const Ref<Behaviour>& ref : batch) {
        if (Behaviour* behaviour = ref.Get()) {
            Wake(*behaviour);
        }
    }
}

// Can be called at any time: Awake is sent once in a behaviour's life, and OnEnable once until the
// next Disable.
void Lifecycle::Wake(Behaviour& behaviour) {
    const GameObject& object = behaviour.gameObject();
    if (behaviour._awaitingBatch || !object.activeInHierarchy() || object._destroying) {
        return;
    }
    if (!behaviour._awoken) {
        // Set before the call, so an Awake that leads back here does not run again.
        behaviour._awoken = true;
        behaviour.Awake();
    }
    // Awake may have disabled or deactivated it.
    if (behaviour._enabled && !behaviour._enableNotified && object.activeInHierarchy() &&
        !behaviour._destroying) {
        behaviour._enableNotified = true;
        behaviour.OnEnable();
        _registry.QueueStart(behaviour);
        // A behaviour that started before is activated again at once. The second flag is read
        // again because OnEnable may have disabled it.
        if (behaviour._started && behaviour._enableNotified) {
            _registry.Activate(behaviour);
        }
    }
}

void Lifecycle::Disable(Behaviour& behaviour) {
    if (behaviour._enableNotified) {
        // Cleared first, so an OnDisable that leads back here is not sent twice. A behaviour that
        // never had OnEnable gets no OnDisable.
        behaviour._enableNotified = false;
        _registry.Deactivate(behaviour);
        behaviour.OnDisable();
    }
}

void Lifecycle::EnabledChanged(Behaviour& behaviour) {
    if (behaviour._enabled) {
        Wake(behaviour);
    } else {
        Disable(behaviour);
    }
}

void Lifecycle::RefreshActivation(GameObject& object) {
    ++_structureVersion;
    std::vector<Ref<GameObject>> activated;
    std::vector<Ref<GameObject>> deactivated;
    const Transform* parent = object.transform().parent();
    const bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
    // Settle the whole subtree first so every notice sees the final state.
    auto settle = [&](auto& self, GameObject& node, bool aboveActive) -> void {
        // An object that is on under a parent that is off gives false && true = false, and its
        // children are then settled with false as well.
        const bool active = aboveActive && node._activeSelf;
        if (active != node._activeInHierarchy) {
            node._activeInHierarchy = active;
            (active ? activated : deactivated).emplace_back(node);
        }
        for (Transform* child : node.transform().children()) {
            self(self, child->gameObject(), active);
        }
    };
    settle(settle, object, parentActive);

    // Local to this call, so a notice that leads to another RefreshActivation can't overwrite the
    // list being walked.
    std::vector<Ref<Behaviour>> behaviours;
    for (const Ref<GameObject>& ref : deactivated) {
        if (GameObject* node = ref.Get()) {
            for (const Ref<Behaviour>& behaviour : ListBehaviours(*node, behaviours)) {
                if (behaviour) {
                    // Disable does not touch the scheduler, so scheduled calls are stopped here,
                    // even for a behaviour that was already disabled.
                    _scheduler.StopAll(behaviour.Id());
                    Disable(*behaviour);
                }
            }
        }
    }
    for (const Ref<GameObject>& ref : activated) {
        if (GameObject* node = ref.Get()) {
            for (const Ref<Behaviour>& behaviour : ListBehaviours(*node, behaviours)) {
                if (behaviour) {
                    // Wake looks at the object's state again, so one switched off by an earlier
                    // notice stays asleep.
                    Wake(*behaviour);
                }
            }
        }
    }
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (!object._destroyRequested) {
        // The flag keeps a second request for the same object out of the queue.
        object._destroyRequested = true;
        _objectsToDestroy.emplace_back(object);
    }
}

void Lifecycle::RequestDestroy(Component& component) {
    if (!component._destroyRequested) {
        component._destroyRequested = true;
        _componentsToDestroy.emplace_back(component);
    }
}

void Lifecycle::FlushDestroys() {
    // Notices may request more destruction, so passes go on until both queues are empty. Within a
    // pass, components go before objects.
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components = std::move(_componentsToDestroy);
        _componentsToDestroy.clear();
        for (const Ref<Component>& component : components) {
            if (component) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<GameObject>> objects = std::move(_objectsToDestroy);
        _objectsToDestroy.clear();
        for (const Ref<GameObject>& object : objects) {
            if (object) {
                DestroyNow(*object);
            }
        }
    }
}

void Lifecycle::Forget(Behaviour& behaviour) {
    _scheduler.Forget(behaviour.Id());
    _registry.Remove(behaviour);
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    const std::vector<Ref<GameObject>> subtree = SubtreeOf(object);
    // The whole subtree is marked before any notice, so Wake refuses its behaviours and a nested
    // DestroyNow on any part of it returns at once.
    for (const Ref<GameObject>& node : subtree) {
        node->_destroying = true;
    }
    std::vector<Ref<Behaviour>> behaviours;
    for (const Ref<GameObject>& node : subtree) {
        for (const Ref<Behaviour>& behaviour : ListBehaviours(*node, behaviours)) {
            _scheduler.Forget(behaviour.Id());
            if (behaviour) {
                Disable(*behaviour);
            }
        }
    }
    // A second pass, so the OnDisable notices of the whole tree come before the first OnDestroy. A
    // behaviour that never woke gets neither.
    for (const Ref<GameObject>& node : subtree) {
        for (const Ref<Behaviour>& behaviour : ListBehaviours(*node, behaviours)) {
            if (behaviour && behaviour->_awoken) {
                behaviour->OnDestroy();
            }
        }
    }
    Release(object);
}

void Lifecycle::Release(GameObject& object) {
    ++_structureVersion;
    // Whatever the notices created below the object goes with it.
    while (object.transform().childCount() > 0) {
        // The list is read afresh each time round, and the loop relies on the release taking the
        // child off it. Children go before their parent, last first.
        GameObject& child = object.transform().children().back()->gameObject();
        child._destroying = true;
        Release(child);
    }
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        Forget(*behaviour);
    }
    _engine.Release(object);
}

void Lifecycle::DestroyNow(Component& component) {
    GameObject& object = component.gameObject();
    // The object keeps a plain pointer to its Transform, which would dangle if the Transform went
    // alone.
    if (&component == &object.transform()) {
        Log::Error("Can't destroy the Transform of " + object.name() + "; destroy the object",
                   &object);
        return;
    }
    // An object being destroyed takes its components with it, so there is nothing to do
    // separately.
    if (component._destroying || object._destroying) {
        return;
    }
    component._destroying = true;
    ++_structureVersion;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        _scheduler.Forget(behaviour->Id());
        Disable(*behaviour);
        if (behaviour->_awoken) {
            behaviour->OnDestroy();
        }
        _registry.Remove(*behaviour);
    }
    // Searched for only after the notices, which may have added or removed components and shifted
    // positions. The erase frees the component, so it must come last.
    auto& components = object._components;
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const auto& owned) { return owned.get() == &component; });
    if (found != components.end()) {
        components.erase(found);
    }
}

}  // namespace brickfall
