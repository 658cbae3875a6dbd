#pragma once

namespace brickfall {
class TypeRegistry;
}

namespace brickfall::levels {

// Registers the level loaders and the example level for designer data.
class LevelLoaderTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall::levels
