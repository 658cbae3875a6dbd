/*
 * Stands two walls on the first two frustum planes of a camera. Awake settles the layer once, then
 * has CreateWall pose each wall and attach it to _camera.
 */
#include "world/Boundaries.h"

#include <bit>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveFactory.h"
#include "engine/render/Camera.h"

namespace brickfall {

// A mask of 8 has only bit 3 set and gives 3; 0 and 6 give -1.
int Boundaries::LayerOfMask(int mask) {
    const auto bits = static_cast<unsigned>(mask);
    return std::has_single_bit(bits) ? std::countr_zero(bits) : -1;
}

void Boundaries::Awake() {
    if (!_camera) {
        Log::Error("Boundaries on " + gameObject().name() + " has no _camera; no screen walls",
                   this);
        return;
    }
    // The main camera supplies the planes when there is one, but the walls hang on _camera, so
    // that one is required either way.
    const Camera* view = Camera::main(engine());
    const auto planes = (view ? *view : *_camera).CalculateFrustumPlanes();
    const int layer = WallLayer();
    CreateWall(0, planes[0], layer);
    CreateWall(1, planes[1], layer);
}

int Boundaries::WallLayer() const {
    const int layer = LayerOfMask(_layer);
    if (layer < 0) {
        Log::Error("Boundaries on " + gameObject().name() + ": _layer " + std::to_string(_layer) +
                       " must name exactly one layer; the screen walls stay on Default",
                   this);
        return 0;
    }
    return layer;
}

void Boundaries::CreateWall(int index, const Plane& side, int layer) {
    GameObject& wall =
        PrimitiveFactory::Create(engine(), PrimitiveType::Plane, kWallName + std::to_string(index));
    // The plane's point nearest the origin: normal (1, 0, 0) with distance 5 gives (-5, 0, 0).
    wall.transform().SetPosition(-side.normal * side.distance);
    // The shortest turn of the plane's up axis onto the side's inward normal.
    wall.transform().SetRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), side.normal));
    // The primitive plane is 1 x 1 and its thickness stays as scaled.
    wall.transform().SetLocalScale(kWallScale * glm::vec3(kPlaneSize, 1.0f, kPlaneSize));
    wall.transform().SetParent(&_camera->transform(), true);
    wall.SetLayer(layer);
}

}  // namespace brickfall
