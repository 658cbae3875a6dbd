#pragma once

#include <string>

namespace brickfall {

class Engine;
class GameObject;

enum class PrimitiveType { Plane, Box };

// Makes simple objects with their colliders at run time: a plane (10 x 10, lying on its
// local y = 0) or a unit box.
class PrimitiveFactory {
public:
    static constexpr float kPlaneSize = 10.0f;

    static GameObject& Create(Engine& engine, PrimitiveType type, std::string name = {});
};

}  // namespace brickfall
