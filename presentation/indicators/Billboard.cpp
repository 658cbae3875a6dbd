/*
 * Turns its object toward the first active, enabled camera found in OnEnable. It does so in
 * LateUpdate, after the frame's Update calls have moved things.
 */
#include "presentation/indicators/Billboard.h"

#include "engine/core/Engine.h"

namespace brickfall {

void Billboard::OnEnable() {
    for (Camera* camera : engine().FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled()) {
            _camera = Ref<Camera>(camera);
            return;
        }
    }
}

void Billboard::LateUpdate() {
    if (const Camera* camera = _camera.Get()) {
        transform().LookAt(camera->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

}  // namespace brickfall
