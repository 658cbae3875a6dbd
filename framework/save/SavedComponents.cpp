/*
 * Matches the type name in a saved record with a component on an object. Find looks for an
 * existing savable component, and FindOrAdd falls back on creating one from the type registry.
 */
#include "framework/save/SavedComponents.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "framework/save/ISaveLoad.h"

namespace brickfall {
namespace {

// Unlike Find, this counts components that are not savable too, which is how FindOrAdd notices
// that the name is already taken.
Component* FirstNamed(const GameObject& object, std::string_view typeName) {
    const auto& components = object.components();
    const auto found = std::find_if(components.begin(), components.end(), [&](const auto& each) {
        return SavedComponents::TypeNameOf(*each) == typeName;
    });
    return found == components.end() ? nullptr : found->get();
}

}  // namespace

std::string SavedComponents::TypeNameOf(const Component& component) {
    const ComponentType* type =
        TypeRegistry::Of(component.engine()).FindComponent(typeid(component));
    return type ? type->name : TypeName::Full(typeid(component));
}

ISaveLoad* SavedComponents::Find(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        ISaveLoad* savable = ComponentAs<ISaveLoad>(*component);
        if (savable && TypeNameOf(*component) == typeName) {
            return savable;
        }
    }
    return nullptr;
}

ISaveLoad* SavedComponents::FindOrAdd(GameObject& object, std::string_view typeName) {
    if (ISaveLoad* found = Find(object, typeName)) {
        return found;
    }
    const ComponentType* type = TypeRegistry::Of(object.engine()).FindComponent(typeName);
    // Find has already failed here, so a component with this name can only be one that is not
    // savable.
    if (!type || FirstNamed(object, typeName)) {
        return nullptr;
    }
    std::unique_ptr<Component> created = type->create();
    // Tested while still detached: a component of the wrong kind is dropped with its unique_ptr
    // and the object stays unchanged.
    if (!ComponentAs<ISaveLoad>(*created)) {
        return nullptr;
    }
    return ComponentAs<ISaveLoad>(*object.AddComponent(std::move(created)));
}

}  // namespace brickfall
