#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace brickfall {

class Texture;

// How a surface is drawn: colour properties by name ("_Color" is the main one), a main
// texture with its offset and scale, and whether light and shadows shade it.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";

    Material() = default;
    explicit Material(const glm::vec4& color) { SetColor(kColor, color); }
    static std::shared_ptr<Material> Create(const glm::vec4& color = glm::vec4(1.0f));

    glm::vec4 color() const { return GetColor(kColor); }
    void SetColor(const glm::vec4& color) { SetColor(kColor, color); }
    // White when the property was never set.
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& color);
    bool HasProperty(std::string_view property) const;

    const std::shared_ptr<Texture>& mainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }
    glm::vec2 mainTextureOffset() const { return _textureOffset; }
    void SetMainTextureOffset(glm::vec2 offset) { _textureOffset = offset; }
    glm::vec2 mainTextureScale() const { return _textureScale; }
    void SetMainTextureScale(glm::vec2 scale) { _textureScale = scale; }

    bool lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }
    // Drawn after opaque surfaces, blended by alpha.
    bool transparent() const { return _transparent || color().a < 1.0f; }
    void SetTransparent(bool transparent) { _transparent = transparent; }

private:
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::shared_ptr<Texture> _mainTexture;
    glm::vec2 _textureOffset{0.0f};
    glm::vec2 _textureScale{1.0f};
    bool _lit = true;
    bool _transparent = false;
};

}  // namespace brickfall
