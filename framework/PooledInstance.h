#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class PoolSystem;
class Transform;

// On the root of every instance a pool made: how each of its objects and behaviours stood
// when made, so a returned instance is put back as new rather than made again, and word to
// the pool when it is destroyed, so the pool never holds it dead.
class PooledInstance : public Behaviour {
public:
    void Capture(PoolSystem& pool, GameObject& prefab);
    // Every object and behaviour captured is still there.
    bool Restorable() const;
    // Poses, parents, layers, active and enabled flags as captured, then each Poolable told.
    void Restore();
    const Ref<GameObject>& prefab() const { return _prefab; }

    // Takes an object out of play: inside a pooled instance it is switched off, to be put
    // back on return; elsewhere it is destroyed.
    static void RemoveFromPlay(GameObject& object);
    static void RemoveFromPlay(Behaviour& behaviour);

protected:
    void OnDestroy() override;

private:
    struct ObjectState {
        Ref<GameObject> object;
        Ref<Transform> parent;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        int layer;
        bool active;
    };
    struct BehaviourState {
        Ref<Behaviour> behaviour;
        bool enabled;
    };

    static bool InPool(const GameObject& object);

    Ref<PoolSystem> _pool;
    Ref<GameObject> _prefab;
    Ref<GameObject> _self;
    std::vector<ObjectState> _objects;
    std::vector<BehaviourState> _behaviours;
    std::vector<Ref<Behaviour>> _poolables;
};

}  // namespace brickfall
