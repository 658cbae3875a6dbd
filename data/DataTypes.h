#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the data layer's systems and settings assets, so designer data can name them.
class DataTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
