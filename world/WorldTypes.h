#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the world's component types (buildings, their pieces and obstacles).
class WorldTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
