/*
 * Lays out a label in the default font and adds one quad per glyph, textured from the font's
 * atlas. Sizes are measured in the font's units, scaled to screen pixels, and the whole block is
 * then placed by the alignment. With no font or no text it adds nothing.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"

namespace brickfall {

void Text::Populate(ImmediateGeometry& geometry) const {
    const Font* font = FontLibrary::Of(engine()).Default();
    if (!font || _text.empty()) {
        return;
    }
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // A font size of 40, a canvas scale of 2 and a font line height of 20 give 4, so a line is 80
    // pixels high.
    const float scale = _fontSize * (canvas ? canvas->scaleFactor() : 1.0f) / font->lineHeight();
    const std::vector<GlyphQuad> quads = font->Layout(_text, _alignment.x);
    const auto lines = static_cast<float>(std::count(_text.begin(), _text.end(), '\n') + 1);
    glm::vec2 blockSize(0.0f, font->lineHeight() * lines);
    for (const GlyphQuad& quad : quads) {
        blockSize.x = std::max(blockSize.x, quad.max.x);
    }
    blockSize *= scale;
    const Rect area = ScreenRect();
    // Top-left of the block, then down to the first baseline.
    const glm::vec2 topLeft(glm::mix(area.min.x, area.max.x - blockSize.x, _alignment.x),
                            glm::mix(area.min.y + blockSize.y, area.max.y, _alignment.y));
    const glm::vec2 origin = topLeft - glm::vec2(0.0f, font->ascender() * scale);
    geometry.texture = font->atlas();
    geometry.alphaTexture = true;
    for (const GlyphQuad& quad : quads) {
        AddRect(geometry, {origin + quad.min * scale, origin + quad.max * scale}, quad.uvMin,
                quad.uvMax, drawnColor());
    }
}

}  // namespace brickfall
