/*
 * Stores component and asset types in maps by name, which own the entries, and indexes them by C++
 * type with pointers into those maps. Both kinds go through the same helper templates, and lookups
 * return null for an unknown type.
 */
#include "engine/assets/TypeRegistry.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {
namespace {

template <class Names>
auto FindByType(const Names& names, std::type_index type) {
    const auto found = names.find(type);
    return found == names.end() ? nullptr : found->second;
}

template <class Map>
const typename Map::mapped_type* FindByName(const Map& types, std::string_view name) {
    const auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

template <class Map, class Names, class Type>
void AddType(Map& types, Names& names, Type type) {
    // Either key being taken rejects the whole entry, so the two maps never disagree; the first
    // registration stays.
    if (types.contains(type.name) || names.contains(type.type)) {
        Log::Error("The type " + type.name + " is already registered");
        return;
    }
    // Both keys are copied out first, since the entry they come from is moved in the same call.
    // Pointers to map elements stay valid as more types are added.
    const std::type_index key = type.type;
    const std::string name = type.name;
    names.emplace(key, &types.emplace(name, std::move(type)).first->second);
}

}  // namespace

TypeRegistry& TypeRegistry::Of(Engine& engine) {
    return engine.services().Get<TypeRegistry>();
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    return FindByName(_components, name);
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    return FindByType(_componentsByType, type);
}

const ComponentType* TypeRegistry::FindComponent(const std::type_info& type) const {
    // The address of the type picks one of 32 slots: 0x1230 shifted by 4 is 291, which lands in
    // slot 3. Types that share a slot replace each other, so the stored pointer is compared before
    // the answer is used.
    RecentType& recent = _recentComponents[(reinterpret_cast<std::uintptr_t>(&type) >> 4) %
                                           _recentComponents.size()];
    if (recent.type != &type) {
        // Only finds are kept: a type not found may be registered later.
        const ComponentType* found = FindComponent(std::type_index(type));
        if (!found) {
            return nullptr;
        }
        recent = {&type, found};
    }
    return recent.found;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    return FindByName(_assets, name);
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const {
    return FindByType(_assetsByType, type);
}

void TypeRegistry::Add(ComponentType type) {
    AddType(_components, _componentsByType, std::move(type));
}

void TypeRegistry::Add(AssetType type) {
    AddType(_assets, _assetsByType, std::move(type));
}

}  // namespace brickfall
