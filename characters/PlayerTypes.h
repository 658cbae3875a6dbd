#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the player's component types (its controllers, jump triggers and aim line).
class PlayerTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
