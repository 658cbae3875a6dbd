#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the characters' component types (racers and their ragdoll bodies).
class CharacterTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
