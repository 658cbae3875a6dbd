#pragma once

namespace brickfall {

class TypeRegistry;

// Makes the physics components and the layer settings known to designer data.
class PhysicsTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
