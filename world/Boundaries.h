#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace brickfall {

// Two invisible walls along the left and right edges of the camera's view, made once at
// creation and carried by the camera, so that loose building pieces stay in the picture.
class Boundaries : public Behaviour {
public:
    static constexpr const char* kWallName = "Plane ";
    // Each wall is a square this many units across, then scaled by kWallScale.
    static constexpr float kPlaneSize = 10.0f;
    static constexpr glm::vec3 kWallScale{1.0f, 20.0f, 30.0f};

    static void Describe(TypeBuilder<Boundaries>& type) {
        type.Field("_camera", &Boundaries::_camera).Field("_layer", &Boundaries::_layer);
    }

protected:
    void Awake() override;

private:
    // The single layer a layer mask names; -1 when it names none or several.
    static int LayerOfMask(int mask);
    void CreateWall(int index, const Plane& side, int layer);
    int WallLayer() const;

    Ref<Camera> _camera;
    // A layer mask: the walls go on the one layer it names.
    int _layer = 1;
};

}  // namespace brickfall
