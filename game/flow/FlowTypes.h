#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the game manager, the states of the game's flow and the camera's resize for
// designer data.
class FlowTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
