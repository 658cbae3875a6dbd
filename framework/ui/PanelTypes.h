#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the panel manager, the UI root and the framework's panels for designer data.
class PanelTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
