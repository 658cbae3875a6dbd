#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the UI components, so canvases and their elements can be built from designer
// data.
class UiTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
