#pragma once

#include <string>

namespace brickfall {

class Engine;
class GameObject;

enum class PrimitiveType { Plane, Box };

// Makes simple objects with their colliders at run time: a plane (1 x 1 like the plane mesh,
// lying on its local y = 0; scale it to size) or a unit box.
class PrimitiveFactory {
public:
    static constexpr float kPlaneSize = 1.0f;

    static GameObject& Create(Engine& engine, PrimitiveType type, std::string name = {});
};

}  // namespace brickfall
