#pragma once

#include <optional>
#include <string>

namespace brickfall {

class GameObject;

// Entity identifiers read from a scene object.
class EntityIdExtensions {
public:
    // The identifier of the object's entity; none when the object has no Entity.
    static std::optional<std::string> GetId(const GameObject& object);
};

}  // namespace brickfall
