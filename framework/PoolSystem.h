#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ObjectPool.h"
#include "framework/System.h"

namespace brickfall {

// Orders object handles by id, so pools can key on them: unlike raw pointers, a handle to
// a destroyed instance never matches a new object.
struct RefLess {
    bool operator()(const Ref<GameObject>& a, const Ref<GameObject>& b) const {
        return std::pair(a.Id().index, a.Id().generation) <
               std::pair(b.Id().index, b.Id().generation);
    }
};

// One pool of instances per template object: spawns, places, activates and releases them.
// A released instance is put back as it was made (see PooledInstance); one that can't be
// (a part of it was destroyed) is destroyed instead, and a destroyed instance leaves its
// pool at once.
class PoolSystem : public System {
public:
    using Pool = ObjectPool<Ref<GameObject>, RefLess>;

    bool logStatus = false;
    Ref<Transform> root;

    // False (and an error) when the template already has a pool.
    bool WarmPool(GameObject& prefab, int size) { return warmPool(prefab, size); }
    GameObject* Spawn(GameObject& prefab) {
        return spawnObject(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    GameObject* Spawn(GameObject& prefab, const glm::vec3& position, const glm::quat& rotation) {
        return spawnObject(prefab, position, rotation);
    }
    // As Instantiator::Instantiate(prefab, &parent) places a fresh copy: under the parent at
    // the template's local pose.
    GameObject* SpawnUnder(GameObject& prefab, Transform& parent);
    void Release(GameObject& instance) { releaseObject(instance); }
    // Whether the object is an instance one of these pools handed out and holds in use.
    bool Holds(const GameObject& instance) const;
    // A pooled instance going away: drops it from its pool's tables.
    void Forget(const Ref<GameObject>& instance, const Ref<GameObject>& prefab);

    // The template's pool, or none.
    const Pool* PoolOf(const GameObject& prefab) const;

    void OnUpdate() override;

    static void Describe(TypeBuilder<PoolSystem>& type) {
        type.Field("logStatus", &PoolSystem::logStatus).Field("root", &PoolSystem::root);
    }

private:
    struct PrefabPool {
        Ref<GameObject> prefab;
        std::string name;
        Pool pool;
    };

    bool warmPool(GameObject& prefab, int size);
    GameObject* spawnObject(GameObject& prefab, const glm::vec3& position,
                            const glm::quat& rotation);
    // A live instance taken from the template's pool, not yet activated; none when the
    // pool made a dead one.
    GameObject* Take(GameObject& prefab);
    Ref<GameObject> Make(const Ref<GameObject>& prefab);
    void releaseObject(GameObject& instance);
    void PrintStatus();

    std::map<Ref<GameObject>, PrefabPool, RefLess> prefabLookup;
    std::map<Ref<GameObject>, Pool*, RefLess> instanceLookup;
    bool dirty = false;
};

}  // namespace brickfall
