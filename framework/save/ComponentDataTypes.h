#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "framework/save/ComponentData.h"

namespace brickfall {

class Engine;
class TypeRegistry;

// The kinds of saved record that derive from ComponentData, by the type tag a file carries
// for them; one table per type registry, filled where the component types are registered:
//   ComponentDataTypes::Of(registry).Add<Entity::Data>("Entity.Data");
// Plain ComponentData records carry no tag and need no registration.
class ComponentDataTypes {
public:
    static ComponentDataTypes& Of(TypeRegistry& registry);
    static ComponentDataTypes& Of(Engine& engine);

    template <std::derived_from<ComponentData> T>
    requires std::default_initializable<T>
    void Add(std::string tag) {
        Add(std::move(tag), typeid(T), [] { return std::make_unique<T>(); });
    }

    // A new record of the kind with that tag; none when no kind has it.
    std::unique_ptr<ComponentData> Create(std::string_view tag) const;
    // The tag written for the record: empty for a plain ComponentData, none for a kind that
    // was never registered.
    const std::string* TagOf(const ComponentData& record) const;

private:
    using Factory = std::function<std::unique_ptr<ComponentData>()>;
    void Add(std::string tag, std::type_index type, Factory create);

    std::map<std::string, Factory, std::less<>> _byTag;
    std::unordered_map<std::type_index, std::string> _tagByType;
};

}  // namespace brickfall
