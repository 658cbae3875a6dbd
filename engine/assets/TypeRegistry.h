#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ServiceBag.h"

namespace brickfall {

class Engine;

// A component type that designer data can name: how to make one, its fields, and (for
// behaviours) its methods callable by name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    // The component as the address its fields are described from.
    std::function<void*(Component&)> target;
    const TypeDescription* fields;
    // Empty for plain components.
    const MethodTable* methods;
};

// A data-asset type (a settings asset, an index): one file per asset.
struct AssetType {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<void>()> create;
    const TypeDescription* fields;
    // Checks what no single field can (names that refer to other fields); empty when the
    // type has nothing to check.
    std::function<void(const void*, ReadContext&)> validate;
};

// An asset type whose fields must agree with each other: Validate fails the context, read
// once every field is in place.
template <class T>
concept SelfValidating = requires(const T& asset, ReadContext& context) {
    asset.Validate(context);
};

// Every type that designer data can name, one per engine. Each layer adds its own types
// at start-up (a physics layer adds its colliders the same way):
//   registry.AddComponent<PoolSystem>("PoolSystem");
// and each type describes its fields next to itself in a static Describe function.
class TypeRegistry {
public:
    static TypeRegistry& Of(Engine& engine);

    template <class T>
    requires std::derived_from<T, Component> && std::is_default_constructible_v<T>
    void AddComponent(std::string name) {
        const MethodTable* methods = nullptr;
        if constexpr (std::derived_from<T, Behaviour>) {
            methods = &T().Methods();
        }
        Add(ComponentType{
            std::move(name),
            typeid(T),
            [] { return std::make_unique<T>(); },
            [](Component& component) -> void* { return static_cast<T*>(&component); },
            &TypeDescription::Of<T>(),
            methods,
        });
    }

    template <class T>
    requires std::is_default_constructible_v<T>
    void AddAsset(std::string name) {
        std::function<void(const void*, ReadContext&)> validate;
        if constexpr (SelfValidating<T>) {
            validate = [](const void* asset, ReadContext& context) {
                static_cast<const T*>(asset)->Validate(context);
            };
        }
        Add(AssetType{
            std::move(name),
            typeid(T),
            [] { return std::make_shared<T>(); },
            &TypeDescription::Of<T>(),
            std::move(validate),
        });
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    // As above, for cloning, which asks for every component it copies: the types found last
    // are answered without hashing the type's name.
    const ComponentType* FindComponent(const std::type_info& type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;

    // Type tables that higher layers keep next to these, one per registry (such as the kinds
    // of saved record), so they are registered with the types and belong to this engine.
    ServiceBag& extensions() { return _extensions; }
    const ServiceBag& extensions() const { return _extensions; }

private:
    void Add(ComponentType type);
    void Add(AssetType type);

    std::map<std::string, ComponentType, std::less<>> _components;
    // By C++ type: cloning looks up every component this way.
    std::unordered_map<std::type_index, const ComponentType*> _componentsByType;
    struct RecentType {
        const std::type_info* type = nullptr;
        const ComponentType* found = nullptr;
    };
    mutable std::array<RecentType, 32> _recentComponents{};
    std::map<std::string, AssetType, std::less<>> _assets;
    std::unordered_map<std::type_index, const AssetType*> _assetsByType;
    ServiceBag _extensions;
};

}  // namespace brickfall
