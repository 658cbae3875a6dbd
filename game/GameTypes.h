#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the game flow's component types (level assembly and environment tiles).
class GameTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
