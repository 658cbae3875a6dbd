#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the world's component types (buildings and their pieces).
class WorldTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
