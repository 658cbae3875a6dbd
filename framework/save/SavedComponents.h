#pragma once

#include <string>
#include <string_view>

namespace brickfall {

class Component;
class GameObject;
class ISaveLoad;

// How saved records name and find their components. A record names its component by the
// type's registered name (the one designer data uses, "Entity"), or by its C++ name when the
// type is not registered; saving and loading use the same name.
class SavedComponents {
public:
    static std::string TypeNameOf(const Component& component);
    // The object's first savable component with that type name; none when it has none.
    static ISaveLoad* Find(const GameObject& object, std::string_view typeName);
    // As Find, else a new component of the registered type of that name. None when the type
    // is unknown or not savable, or when the object has a component of that name that is not
    // savable (a second one would not make it savable).
    static ISaveLoad* FindOrAdd(GameObject& object, std::string_view typeName);
};

}  // namespace brickfall
