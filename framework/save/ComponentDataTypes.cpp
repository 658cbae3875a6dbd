/*
 * Maps tags to factories for reading and record types to tags for writing. Add fills both maps
 * together, so that a registered kind can be written and recreated.
 */
#include "framework/save/ComponentDataTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {

ComponentDataTypes& ComponentDataTypes::Of(TypeRegistry& registry) {
    return registry.extensions().Get<ComponentDataTypes>();
}

ComponentDataTypes& ComponentDataTypes::Of(Engine& engine) {
    return Of(TypeRegistry::Of(engine));
}

void ComponentDataTypes::Add(std::string tag, std::type_index type, Factory create) {
    // An empty tag is refused because TagOf uses it for plain records. A repeated tag or type
    // leaves the first registration in place.
    if (tag.empty() || _byTag.contains(tag) || _tagByType.contains(type)) {
        Log::Error("The record type '" + tag + "' is empty or already registered");
        return;
    }
    // The tag is copied here before the next line moves it away.
    _tagByType.emplace(type, tag);
    _byTag.emplace(std::move(tag), std::move(create));
}

std::unique_ptr<ComponentData> ComponentDataTypes::Create(std::string_view tag) const {
    const auto found = _byTag.find(tag);
    return found == _byTag.end() ? nullptr : found->second();
}

const std::string* ComponentDataTypes::TagOf(const ComponentData& record) const {
    // Static, because its address is returned.
    static const std::string kPlain;
    if (typeid(record) == typeid(ComponentData)) {
        return &kPlain;
    }
    const auto found = _tagByType.find(typeid(record));
    return found == _tagByType.end() ? nullptr : &found->second;
}

}  // namespace brickfall
