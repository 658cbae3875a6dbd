#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the update system, the components it runs (the example movers and the senses)
// and the aspects, so designer data can name them.
class UpdateTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
