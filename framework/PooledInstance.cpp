/*
 * Records how a freshly made instance stands and can later put it back. PoolSystem calls Capture
 * right after making the instance; on release it asks Restorable and calls Restore only on a yes.
 * While the instance is out, RemoveFromPlay switches parts off instead of destroying them, which
 * keeps it restorable. OnDestroy tells the pool that the instance is gone.
 */
#include "framework/PooledInstance.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "framework/PoolSystem.h"
#include "framework/Poolable.h"

namespace brickfall {

void PooledInstance::Capture(PoolSystem& pool, GameObject& prefab) {
    _pool = Ref<PoolSystem>(pool);
    _prefab = Ref<GameObject>(prefab);
    _self = Ref<GameObject>(gameObject());
    _objects.clear();
    _behaviours.clear();
    _poolables.clear();
    // Restore takes entry 0 for the root, so the walk has to visit the root first.
    gameObject().ForEachInHierarchy([this](GameObject& object) {
        const Transform& pose = object.transform();
        _objects.push_back({Ref<GameObject>(object), Ref<Transform>(pose.parent()),
                            pose.localPosition(), pose.localRotation(), pose.localScale(),
                            object.layer(), object.activeSelf()});
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            if (behaviour != this) {
                _behaviours.push_back({Ref<Behaviour>(behaviour), behaviour->enabled()});
            }
            // Poolables are also listed in _behaviours, so the check in Restorable covers them and
            // Restore can dereference them.
            if (dynamic_cast<Poolable*>(behaviour)) {
                _poolables.emplace_back(behaviour);
            }
        }
    });
}

// One missing part is enough to refuse: with 5 objects captured and 1 destroyed, the release
// destroys the whole instance.
bool PooledInstance::Restorable() const {
    for (const ObjectState& state : _objects) {
        if (!state.object) {
            return false;
        }
    }
    for (const BehaviourState& state : _behaviours) {
        if (!state.behaviour) {
            return false;
        }
    }
    return true;
}

void PooledInstance::Restore() {
    // The root's place and active flag are the pool's to set.
    for (std::size_t index = 0; index < _objects.size(); ++index) {
        const ObjectState& state = _objects[index];
        GameObject& object = *state.object;
        Transform& pose = object.transform();
        // The parent goes back before the pose, because the captured position, rotation and scale
        // are relative to it.
        if (index > 0 && pose.parent() != state.parent.Get()) {
            pose.SetParent(state.parent.Get(), false);
        }
        // Only what moved: each change marks the object's subtree changed.
        if (pose.localPosition() != state.position) {
            pose.SetLocalPosition(state.position);
        }
        if (pose.localRotation() != state.rotation) {
            pose.SetLocalRotation(state.rotation);
        }
        if (pose.localScale() != state.scale) {
            pose.SetLocalScale(state.scale);
        }
        if (object.layer() != state.layer) {
            object.SetLayer(state.layer);
        }
        if (index > 0) {
            object.SetActive(state.active);
        }
    }
    for (const BehaviourState& state : _behaviours) {
        state.behaviour->SetEnabled(state.enabled);
    }
    for (const Ref<Behaviour>& behaviour : _poolables) {
        dynamic_cast<Poolable&>(*behaviour).ResetForPool();
    }
}

void PooledInstance::OnDestroy() {
    // The pool may be destroyed first; the handle then reads null and there is no table to update.
    if (PoolSystem* pool = _pool.Get()) {
        pool->Forget(_self, _prefab);
    }
}

bool PooledInstance::InPool(const GameObject& object) {
    const PooledInstance* pooled = object.GetComponentInParent<PooledInstance>();
    // A marker whose pool is gone counts as not pooled: no release would restore the object, so
    // RemoveFromPlay destroys it.
    return pooled && pooled->_pool;
}

void PooledInstance::RemoveFromPlay(GameObject& object) {
    if (InPool(object)) {
        object.SetActive(false);
    } else {
        object.engine().Destroy(object);
    }
}

void PooledInstance::RemoveFromPlay(Behaviour& behaviour) {
    // Only the component is switched off or destroyed; its object stays in play.
    if (InPool(behaviour.gameObject())) {
        behaviour.SetEnabled(false);
    } else {
        behaviour.engine().Destroy(behaviour);
    }
}

}  // namespace brickfall
