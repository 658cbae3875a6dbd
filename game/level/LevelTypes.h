#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the level assembly's component types: the level, its pieces, chunks and tiles.
class LevelTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
