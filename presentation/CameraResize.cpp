/*
 * Recomputes the field of view on each update while the screen is narrower than the base shape,
 * starting from the angle read in Awake so that repeated updates do not compound.
 */
#include "presentation/CameraResize.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace brickfall {

void CameraResize::Awake() {
    _camera = Ref<Camera>(GetComponent<Camera>());
    if (!_camera) {
        Log::Error("CameraResize: no Camera on this object", this, "presentation");
        return;
    }
    _cameraAspecRatioBase = _camera->fieldOfView();
}

void CameraResize::Update() {
    Camera* camera = _camera.Get();
    if (!camera || _aspectRatioBase.x <= 0 || _aspectRatioBase.y <= 0) {
        return;
    }
    const float screen = Screen::Of(engine()).aspect();
    const float base =
        static_cast<float>(_aspectRatioBase.x) / static_cast<float>(_aspectRatioBase.y);
    if (screen < base) {
        // At a 9:16 base (0.5625) and a starting angle of 60, a screen aspect of 0.45 gives 75.
        camera->SetFieldOfView(_cameraAspecRatioBase * base / screen);
    }
}

}  // namespace brickfall
