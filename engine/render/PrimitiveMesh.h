#pragma once

#include <memory>

#include "engine/core/PrimitiveType.h"

namespace brickfall {

class Mesh;

// Shared unit shapes, centred on the origin:
//   Box: 1 x 1 x 1. Sphere: diameter 1. Capsule: height 2 along y (caps included),
//   diameter 1. Cylinder: height 2 along y, diameter 1. Plane: 1 x 1 in x-z facing +y.
//   Wedge: a ramp in the unit box, rising from the bottom at -z to the top at +z.
class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace brickfall
