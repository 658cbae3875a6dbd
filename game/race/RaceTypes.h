#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the race's component types: slow motion and the start countdown.
class RaceTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
