#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ImmediateGeometry.h"

namespace brickfall {

class Camera;

// A renderer whose triangles depend on the viewer (facing the camera) or change every
// frame; the renderer asks it for world-space geometry per camera.
class ImmediateRenderer : public Behaviour {
public:
    virtual void BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const = 0;
};

}  // namespace brickfall
