#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the characters' component types: racers, their ragdoll bodies, looks and effects.
class CharacterTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
