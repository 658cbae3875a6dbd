#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class Texture;

// One quad of laid-out text, in pixels of the font's size: x to the right, y up, the first
// line's baseline at y = 0. uvMin goes with the bottom-left corner.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

// A TrueType font rasterised once at one pixel size into an alpha atlas (printable ASCII;
// other characters show as '?').
class Font {
public:
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, int pixelSize,
                                      std::string& error);
    ~Font();

    int pixelSize() const { return _pixelSize; }
    float lineHeight() const { return _lineHeight; }
    float ascender() const { return _ascender; }
    const std::shared_ptr<Texture>& atlas() const { return _atlas; }

    float MeasureWidth(std::string_view line) const;
    // Lines split at '\n', each shifted right by `alignment` (0 left, 0.5 centre, 1 right)
    // of the widest line's spare width.
    std::vector<GlyphQuad> Layout(std::string_view text, float alignment) const;

private:
    struct Glyph {
        glm::vec2 size{0.0f};
        glm::vec2 bearing{0.0f};
        float advance = 0.0f;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    static constexpr char kFirst = 32;
    static constexpr char kLast = 126;

    Font() = default;
    const Glyph& GlyphOf(char character) const;

    int _pixelSize = 0;
    float _lineHeight = 0.0f;
    float _ascender = 0.0f;
    std::array<Glyph, kLast - kFirst + 1> _glyphs{};
    std::shared_ptr<Texture> _atlas;
};

}  // namespace brickfall
