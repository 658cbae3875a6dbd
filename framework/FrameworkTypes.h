#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the framework's component and data types, so designer data can name them.
class FrameworkTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
