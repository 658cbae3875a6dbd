#pragma once

namespace brickfall {

class TypeRegistry;

// Makes the physics components known to designer data.
class PhysicsTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
