#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Camera;

// Widens the camera's vertical field of view on screens narrower than the shape the scene
// was designed for, so the sides of the track stay in view.
class CameraResize : public Behaviour {
public:
    float baseFieldOfView() const { return _cameraAspecRatioBase; }

    static void Describe(TypeBuilder<CameraResize>& type) {
        type.Field("_aspectRatioBase", &CameraResize::_aspectRatioBase);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    glm::ivec2 _aspectRatioBase{9, 16};
    float _cameraAspecRatioBase = 0.0f;
    Ref<Camera> _camera;
};

}  // namespace brickfall
