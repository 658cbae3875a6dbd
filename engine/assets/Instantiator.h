#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace brickfall {

class GameObject;
class Transform;

// Clones an object tree (a loaded template or any live object): every object with its
// name, tag, layer, active flag and local pose, every registered component with its
// fields. References that point inside the tree are moved onto the clone. The whole clone
// is built inside one lifecycle batch, then gets its Awake and OnEnable notices like any
// new object. Components of unregistered types are left out, with an error.
class Instantiator {
public:
    // Under `parent` (keeping the original's local pose), or as a root of the active scene.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // At a world position and rotation.
    static GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent = nullptr);
};

}  // namespace brickfall
