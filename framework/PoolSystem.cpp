/*
 * Keeps one pool per template and a second table from each instance in use to its pool, so a
 * release needs only the instance. A spawn goes through Take, which makes a missing pool, draws an
 * item and records it; the spawning method then places and activates it. On release the record is
 * erased, PooledInstance restores the captured state and the item becomes free again. An instance
 * destroyed outside this path is dropped through Forget.
 */
#include "framework/PoolSystem.h"

#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/PooledInstance.h"

namespace brickfall {
namespace {

std::string NameOf(const Ref<GameObject>& item) {
    return item ? item->name() : std::string("(destroyed object)");
}

}  // namespace

const PoolSystem::Pool* PoolSystem::PoolOf(const GameObject& prefab) const {
    const auto found = prefabLookup.find(Ref<GameObject>(const_cast<GameObject&>(prefab)));
    return found == prefabLookup.end() ? nullptr : &found->second.pool;
}

bool PoolSystem::warmPool(GameObject& prefab, int size) {
    const Ref<GameObject> key(prefab);
    if (prefabLookup.contains(key)) {
        Log::Error("Pool for prefab " + prefab.name() + " has already been created", this);
        return false;
    }
    // The factory runs in the Pool constructor for the first items and again whenever all are in
    // use: with size 2, a third simultaneous spawn makes a third instance.
    auto factory = [this, key]() { return Make(key); };
    prefabLookup.emplace(key, PrefabPool{key, prefab.name(), Pool(factory, size)});
    dirty = true;
    return true;
}

Ref<GameObject> PoolSystem::Make(const Ref<GameObject>& prefab) {
    if (!prefab) {
        return {};
    }
    GameObject& instance = Instantiator::Instantiate(*prefab, root.Get());
    instance.AddComponent<PooledInstance>()->Capture(*this, *prefab);
    return Ref<GameObject>(instance);
}

GameObject* PoolSystem::Take(GameObject& prefab) {
    const Ref<GameObject> key(prefab);
    if (!prefabLookup.contains(key)) {
        warmPool(prefab, 1);
    }
    Pool& pool = prefabLookup.at(key).pool;
    const Ref<GameObject> instance = pool.GetItem();
    // GetItem has already marked the dead item used, and with no instance nobody could release it,
    // so it is removed from the pool here.
    if (!instance) {
        pool.RemoveItem(instance);
        Log::Error("A pooled " + prefab.name() + " was destroyed; release pooled objects instead",
                   this);
        return nullptr;
    }
    // The pointer stays valid as more templates get pools, because std::map does not move its
    // entries.
    instanceLookup[instance] = &pool;
    dirty = true;
    return instance.Get();
}

GameObject* PoolSystem::spawnObject(GameObject& prefab, const glm::vec3& position,
                                    const glm::quat& rotation) {
    GameObject* instance = Take(prefab);
    if (instance) {
        instance->transform().SetPositionAndRotation(position, rotation);
        instance->SetActive(true);
    }
    return instance;
}

GameObject* PoolSystem::SpawnUnder(GameObject& prefab, Transform& parent) {
    GameObject* instance = Take(prefab);
    if (instance) {
        Transform& pose = instance->transform();
        pose.SetParent(&parent, false);
        pose.SetLocalPosition(prefab.transform().localPosition());
        pose.SetLocalRotation(prefab.transform().localRotation());
        pose.SetLocalScale(prefab.transform().localScale());
        instance->SetActive(true);
    }
    return instance;
}

bool PoolSystem::Holds(const GameObject& instance) const {
    return instanceLookup.contains(Ref<GameObject>(const_cast<GameObject&>(instance)));
}

void PoolSystem::releaseObject(GameObject& instance) {
    // Switched off before the lookup, so an object that no pool knows is also left inactive.
    instance.SetActive(false);
    const Ref<GameObject> key(instance);
    const auto found = instanceLookup.find(key);
    if (found == instanceLookup.end()) {
        Log::Warning("No pool contains the object: " + instance.name(), this);
        return;
    }
    Pool& pool = *found->second;
    instanceLookup.erase(found);
    dirty = true;
    auto* pooled = instance.GetComponent<PooledInstance>();
    if (!pooled || !pooled->Restorable()) {
        // Both records are gone before Destroy, so the Forget call made by OnDestroy finds nothing
        // to remove.
        pool.RemoveItem(key);
        // Out from under its parent at once: whoever lent it may fill its place this frame.
        instance.transform().SetParent(root.Get(), false);
        engine().Destroy(instance);
        return;
    }
    pooled->Restore();
    instance.transform().SetParent(root.Get(), false);
    // Freed last: until then, a spawn made from within ResetForPool cannot be given this
    // half-restored instance.
    pool.ReleaseItem(key, NameOf);
}

void PoolSystem::Forget(const Ref<GameObject>& instance, const Ref<GameObject>& prefab) {
    // Keys compare by id, so both lookups work even when the objects are gone. An idle instance
    // has no entry here, and the erase does nothing.
    instanceLookup.erase(instance);
    const auto found = prefabLookup.find(prefab);
    if (found != prefabLookup.end() && found->second.pool.RemoveItem(instance)) {
        dirty = true;
    }
}

void PoolSystem::OnUpdate() {
    // Changes made while logStatus is off stay marked, so switching it on prints them at the next
    // update.
    if (logStatus && dirty) {
        PrintStatus();
    }
}

void PoolSystem::PrintStatus() {
    for (const auto& [key, entry] : prefabLookup) {
        Log::Info("Object Pool for Prefab: " + entry.name +
                  " In Use: " + std::to_string(entry.pool.CountUsedItems()) + " Total " +
                  std::to_string(entry.pool.Count()));
    }
    dirty = false;
}

}  // namespace brickfall
