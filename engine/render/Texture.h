#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class Bitmap;

// Pixels for the GPU: RGBA8, or one alpha channel (glyph atlases). CPU data only: each
// renderer uploads its own copy on first use and again after a change, so make textures
// shared (make_shared) and change them through EditPixels and SetRepeat.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    enum class Format { Rgba, Alpha };

    Texture(int width, int height, Format format);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Rows of the bitmap top first; the texture's v runs bottom to top.
    static std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap);
    static std::shared_ptr<Texture> White();

    int width() const { return _width; }
    int height() const { return _height; }
    Format format() const { return _format; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t>& EditPixels();
    // Wraps (repeats) instead of clamping at the edges.
    bool repeat() const { return _repeat; }
    void SetRepeat(bool repeat);

    // Grows with every change, so a renderer knows when its copy is out of date.
    std::uint64_t revision() const { return _revision; }

private:
    int _width;
    int _height;
    Format _format;
    bool _repeat = false;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _revision = 1;
};

}  // namespace brickfall
