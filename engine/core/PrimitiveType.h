#pragma once

namespace brickfall {

// The simple shapes the engine can make at run time: meshes for each, colliders for most.
// Sizes: box 1 x 1 x 1, sphere 1 across, capsule and cylinder 2 high and 1 across, plane
// 1 x 1 on its local y = 0, wedge a 1 x 1 x 1 ramp.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Wedge };

}  // namespace brickfall
