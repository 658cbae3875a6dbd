/*
 * Turns a string into textured quads in world space. The font lays glyphs out in its own units,
 * the bounds of the block give the anchor point, and each corner is shifted by that point, scaled
 * and moved by the transform.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace brickfall {

void TextMesh::BuildGeometry(const Camera&, ImmediateGeometry& geometry) const {
    const Font* font = FontLibrary::Of(engine()).Default();
    if (!font || _text.empty()) {
        return;
    }
    const std::vector<GlyphQuad> quads = font->Layout(_text, _anchor.x);
    // Starts at the last baseline and is lowered to the block's bottom after the loop: two
    // newlines, line height 20 and ascender 15 give -40, then -45, three lines below 15.
    glm::vec2 low(0.0f, -font->lineHeight() *
                            static_cast<float>(std::count(_text.begin(), _text.end(), '\n')));
    glm::vec2 high(0.0f, font->ascender());
    for (const GlyphQuad& quad : quads) {
        low.x = std::min(low.x, quad.min.x);
        high.x = std::max(high.x, quad.max.x);
    }
    low.y += font->ascender() - font->lineHeight();
    const glm::vec2 origin = glm::mix(low, high, _anchor);
    const float scale = _characterSize / font->lineHeight();
    const glm::mat4 model = transform().localToWorldMatrix();
    const auto place = [&](float x, float y) {
        return glm::vec3(model * glm::vec4((glm::vec2(x, y) - origin) * scale, 0.0f, 1.0f));
    };
    geometry.texture = font->atlas();
    geometry.alphaTexture = true;
    for (const GlyphQuad& quad : quads) {
        const glm::vec3 corners[4] = {place(quad.min.x, quad.min.y), place(quad.max.x, quad.min.y),
                                      place(quad.max.x, quad.max.y), place(quad.min.x, quad.max.y)};
        geometry.AddQuad(corners, quad.uvMin, quad.uvMax, _color);
    }
}

}  // namespace brickfall
