/*
 * Stores a material's colours by property name, where a missing name reads as white.
 */
#include "engine/render/Material.h"

namespace brickfall {

std::shared_ptr<Material> Material::Create(const glm::vec4& color) {
    return std::make_shared<Material>(color);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    const auto found = _colors.find(property);
    return found == _colors.end() ? glm::vec4(1.0f) : found->second;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    _colors.insert_or_assign(std::string(property), color);
}

// Tells a property set to white from one never set, which GetColor can't.
bool Material::HasProperty(std::string_view property) const {
    return _colors.contains(property);
}

}  // namespace brickfall
