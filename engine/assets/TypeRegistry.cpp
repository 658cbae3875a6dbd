#include "engine/assets/TypeRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {
namespace {

template <class Map, class Names>
const typename Map::mapped_type* FindByType(const Map& types, const Names& names,
                                            std::type_index type) {
    const auto name = names.find(type);
    return name == names.end() ? nullptr : &types.find(name->second)->second;
}

template <class Map>
const typename Map::mapped_type* FindByName(const Map& types, std::string_view name) {
    const auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

template <class Map, class Names, class Type>
void AddType(Map& types, Names& names, Type type) {
    if (types.contains(type.name) || names.contains(type.type)) {
        Log::Error("The type " + type.name + " is already registered");
        return;
    }
    names.emplace(type.type, type.name);
    const std::string name = type.name;
    types.emplace(name, std::move(type));
}

}  // namespace

TypeRegistry& TypeRegistry::Of(Engine& engine) {
    return engine.services().Get<TypeRegistry>();
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    return FindByName(_components, name);
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    return FindByType(_components, _componentNames, type);
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    return FindByName(_assets, name);
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const {
    return FindByType(_assets, _assetNames, type);
}

void TypeRegistry::Add(ComponentType type) {
    AddType(_components, _componentNames, std::move(type));
}

void TypeRegistry::Add(AssetType type) {
    AddType(_assets, _assetNames, std::move(type));
}

}  // namespace brickfall
