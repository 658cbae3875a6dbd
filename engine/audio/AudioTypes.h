#pragma once

namespace brickfall {

class TypeRegistry;

// The audio components designer data can name.
class AudioTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
