#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the race's component types: slow motion, the start countdown, the standings and
// the finish.
class RaceTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
