#include "framework/PoolSystem.h"

#include "engine/assets/Instantiator.h"
#include "engine/core/Log.h"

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
    auto factory = [this, key]() -> Ref<GameObject> {
        if (!key) {
            return {};
        }
        return Ref<GameObject>(Instantiator::Instantiate(*key, root.Get()));
    };
    prefabLookup.emplace(key, PrefabPool{key, prefab.name(), Pool(factory, size)});
    dirty = true;
    return true;
}

GameObject* PoolSystem::spawnObject(GameObject& prefab, const glm::vec3& position,
                                    const glm::quat& rotation) {
    const Ref<GameObject> key(prefab);
    if (!prefabLookup.contains(key)) {
        warmPool(prefab, 1);
    }
    Pool& pool = prefabLookup.at(key).pool;
    const Ref<GameObject> instance = pool.GetItem();
    if (!instance) {
        Log::Error("A pooled " + prefab.name() + " was destroyed; release pooled objects instead",
                   this);
        return nullptr;
    }
    instance->transform().SetPositionAndRotation(position, rotation);
    instance->SetActive(true);
    instanceLookup[instance] = &pool;
    dirty = true;
    return instance.Get();
}

void PoolSystem::releaseObject(GameObject& instance) {
    instance.SetActive(false);
    const Ref<GameObject> key(instance);
    const auto found = instanceLookup.find(key);
    if (found == instanceLookup.end()) {
        Log::Warning("No pool contains the object: " + instance.name(), this);
        return;
    }
    found->second->ReleaseItem(key, NameOf);
    instanceLookup.erase(found);
    dirty = true;
}

void PoolSystem::OnUpdate() {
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
