#pragma once

#include <string>

#include "engine/core/PrimitiveType.h"

namespace brickfall {

class Engine;
class GameObject;

// Makes simple objects with their colliders at run time, sized like the primitive meshes
// (see PrimitiveType). A cylinder or a wedge has no collider of its own shape and gets none
// (with an error).
class PrimitiveFactory {
public:
    static GameObject& Create(Engine& engine, PrimitiveType type, std::string name = {});
};

}  // namespace brickfall
