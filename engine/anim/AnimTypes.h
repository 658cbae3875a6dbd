#pragma once

namespace brickfall {

class TypeRegistry;

// Makes the animator and its controller asset known to designer data.
class AnimTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
