#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the game manager and the states of the game's flow for designer data.
class FlowTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
