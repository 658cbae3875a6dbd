#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the entity and save/load component types, and the kinds of saved record they
// write, so designer data and saved files can name them.
class SaveTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
