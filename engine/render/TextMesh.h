#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/ImmediateRenderer.h"

namespace brickfall {

// A text label in the world, readable from a camera looking along +z at it: glyphs run
// along the local +x axis, lines stack down local -y.
class TextMesh final : public ImmediateRenderer {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // World height of one line.
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }
    // Which point of the text block sits on the transform: (0, 0) bottom-left,
    // (0.5, 0.5) centre, (1, 1) top-right. Lines align the same way horizontally.
    glm::vec2 anchor() const { return _anchor; }
    void SetAnchor(glm::vec2 anchor) { _anchor = anchor; }

    void BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const override;

private:
    std::string _text;
    glm::vec4 _color{1.0f};
    float _characterSize = 1.0f;
    glm::vec2 _anchor{0.5f};
};

}  // namespace brickfall
