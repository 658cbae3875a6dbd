/*
 * Turns a TrueType file into one alpha texture plus a table of glyph measurements, then lays
 * strings out as textured quads. Load does all the FreeType work up front and keeps none of its
 * handles, so measuring and layout afterwards only read the table. Layout splits the text,
 * measures each line to find the widest, and walks a pen along every baseline.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/render/Texture.h"

namespace brickfall {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

// Frees the face before the library that owns it, on every return path of Load, and copes with
// either one never having been opened.
struct FreeTypeSession {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeSession() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

// FreeType gives these distances in 26.6 fixed point, 64 units to a pixel: 96 becomes 1.5.
float Pixels(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// The views point into `text`, which must outlive them. There is always at least one line, and a
// trailing '\n' adds an empty one: "a\n" gives "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, int pixelSize,
                                 std::string& error) {
    FreeTypeSession session;
    if (FT_Init_FreeType(&session.library) != 0 ||
        FT_New_Face(session.library, path.c_str(), 0, &session.face) != 0 ||
        FT_Set_Pixel_Sizes(session.face, 0, pixelSize) != 0) {
        error = "cannot read the font '" + path.string() + "'";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->_pixelSize = pixelSize;
    font->_lineHeight = Pixels(session.face->size->metrics.height);
    font->_ascender = Pixels(session.face->size->metrics.ascender);
    const int rowHeight = static_cast<int>(font->_lineHeight) + kPadding;
    // Reserves about a pixelSize square per glyph: at 48 pixels, 95 * 50 / 1024 is 4, plus 2 spare
    // rows makes 6.
    const int rows = (kLast - kFirst + 1) * (pixelSize + kPadding) / kAtlasWidth + 2;
    font->_atlas = std::make_shared<Texture>(kAtlasWidth, rows * rowHeight, Texture::Format::Alpha);
    std::vector<std::uint8_t>& pixels = font->_atlas->EditPixels();
    std::fill(pixels.begin(), pixels.end(), 0);
    const glm::vec2 atlasSize(font->_atlas->width(), font->_atlas->height());
    glm::ivec2 pen(kPadding, kPadding);
    for (char character = kFirst; character <= kLast; ++character) {
        // A character that fails to load keeps its zeroed entry: no quad and no advance.
        if (FT_Load_Char(session.face, static_cast<unsigned char>(character), FT_LOAD_RENDER) !=
            0) {
            continue;
        }
        const FT_GlyphSlot slot = session.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        if (pen.x + width + kPadding > kAtlasWidth) {
            pen = {kPadding, pen.y + rowHeight};
        }
        // Stops before the copy below could write past the last atlas row; the glyphs not reached
        // keep zeroed entries.
        if (pen.y + height > font->_atlas->height()) {
            break;
        }
        for (int y = 0; y < height; ++y) {
            // Source rows lie `pitch` bytes apart, which may exceed the width, so each row is
            // copied by itself.
            const std::uint8_t* source = bitmap.buffer + y * bitmap.pitch;
            std::copy(source, source + width, pixels.begin() + (pen.y + y) * kAtlasWidth + pen.x);
        }
        Glyph& glyph = font->_glyphs[character - kFirst];
        glyph.size = {width, height};
        glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
        glyph.advance = Pixels(slot->advance.x);
        // Atlas rows are stored top first, so a glyph's bottom has the larger v.
        glyph.uvMin = glm::vec2(pen.x, pen.y + height) / atlasSize;
        glyph.uvMax = glm::vec2(pen.x + width, pen.y) / atlasSize;
        pen.x += width + kPadding;
    }
    return font;
}

const Font::Glyph& Font::GlyphOf(char character) const {
    if (character < kFirst || character > kLast) {
        character = '?';
    }
    return _glyphs[character - kFirst];
}

float Font::MeasureWidth(std::string_view line) const {
    float width = 0.0f;
    for (char character : line) {
        width += GlyphOf(character).advance;
    }
    return width;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, float alignment) const {
    const std::vector<std::string_view> lines = SplitLines(text);
    float widest = 0.0f;
    for (std::string_view line : lines) {
        widest = std::max(widest, MeasureWidth(line));
    }
    std::vector<GlyphQuad> quads;
    float baseline = 0.0f;
    for (std::string_view line : lines) {
        // With a widest line of 100, a line of 60 and alignment 0.5, the line starts at x = 20.
        float x = (widest - MeasureWidth(line)) * alignment;
        for (char character : line) {
            const Glyph& glyph = GlyphOf(character);
            // Blank glyphs such as the space yield no quad but still move the pen.
            if (glyph.size.x > 0.0f) {
                // The bearing's y runs from the baseline up to the bitmap's top, so top 30 and
                // height 36 put the bottom at -6, below the baseline.
                const glm::vec2 min(x + glyph.bearing.x, baseline + glyph.bearing.y - glyph.size.y);
                quads.push_back({min, min + glyph.size, glyph.uvMin, glyph.uvMax});
            }
            x += glyph.advance;
        }
        baseline -= _lineHeight;
    }
    return quads;
}

}  // namespace brickfall
