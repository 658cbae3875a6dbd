/*
 * Filters the manager's list for one aspect down to the objects within reach; Sense then compares
 * the result with the previous one to tell enter, stay and exit apart.
 */
#include "framework/aspects/ProximitySense.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "framework/aspects/AspectManager.h"

namespace brickfall {

void ProximitySense::UpdateSense(std::vector<Ref<GameObject>>& detectedObjects) {
    const auto candidates = AspectManager::Of(engine()).GetObjectsWithAspect(_aspect);
    // Sense hands over an emptied list, so returning here makes it report an exit for whatever was
    // detected before.
    if (!candidates) {
        return;
    }
    const glm::vec3 here = transform().position();
    for (const Ref<GameObject>& candidate : *candidates) {
        const GameObject* object = candidate.Get();
        // An object listed twice under the aspect is still one detection.
        if (object && object != &gameObject() && object->activeInHierarchy() &&
            glm::distance(object->transform().position(), here) <= _range &&
            std::find(detectedObjects.begin(), detectedObjects.end(), candidate) ==
                detectedObjects.end()) {
            detectedObjects.push_back(candidate);
        }
    }
}

}  // namespace brickfall
