#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace brickfall {

// A UI text label in the default font. Not hit by the pointer unless asked.
class Text final : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Line height in reference pixels.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    // Where the block sits in the rectangle, and how lines align: (0, 0) bottom-left,
    // (0.5, 0.5) centred, (1, 1) top-right.
    glm::vec2 alignment() const { return _alignment; }
    void SetAlignment(glm::vec2 alignment) { _alignment = alignment; }

    void Populate(ImmediateGeometry& geometry) const override;

    static void Describe(TypeBuilder<Text>& type) {
        Graphic::Describe(type);
        type.Field("text", &Text::_text)
            .Field("fontSize", &Text::_fontSize)
            .Field("alignment", &Text::_alignment);
    }

private:
    std::string _text;
    float _fontSize = 40.0f;
    glm::vec2 _alignment{0.5f};
};

}  // namespace brickfall
