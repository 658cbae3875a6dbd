#pragma once

namespace brickfall {

class TypeRegistry;

// Makes the render module's data assets and components known to designer data.
class RenderTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
