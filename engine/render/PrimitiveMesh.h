#pragma once

#include <memory>

#include "engine/core/PrimitiveType.h"

namespace brickfall {

class Mesh;

// Unit shapes, centred on the origin:
//   Box: 1 x 1 x 1. Sphere: diameter 1. Capsule: height 2 along y (caps included),
//   diameter 1. Cylinder: height 2 along y, diameter 1. Plane: 1 x 1 in x-z facing +y.
//   Wedge: a ramp in the unit box, rising from the bottom at -z to the top at +z.
class PrimitiveMesh {
public:
    // One shared, unchangeable copy of each shape.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);
    // A new copy to change.
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
};

}  // namespace brickfall
