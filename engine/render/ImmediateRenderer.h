#pragma once

#include "engine/render/ImmediateGeometry.h"
#include "engine/render/RenderListed.h"

namespace brickfall {

class Camera;

// A renderer whose triangles depend on the viewer (facing the camera) or change every
// frame; the renderer asks it for world-space geometry per camera.
class ImmediateRenderer : public RenderListed<ImmediateRenderer> {
public:
    virtual void BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const = 0;
};

}  // namespace brickfall
