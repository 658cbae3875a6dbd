#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class Bitmap;

// Pixels for the GPU: RGBA8, or one alpha channel (glyph atlases). The renderer uploads
// them on first use and again after a change.
class Texture {
public:
    enum class Format { Rgba, Alpha };

    Texture(int width, int height, Format format);
    ~Texture();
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

    // Renderer side.
    unsigned gpuName() const { return _gpuName; }
    bool gpuStale() const { return _gpuStale; }
    void SetGpuName(unsigned name) const {
        _gpuName = name;
        _gpuStale = false;
    }

private:
    int _width;
    int _height;
    Format _format;
    bool _repeat = false;
    std::vector<std::uint8_t> _pixels;
    mutable unsigned _gpuName = 0;
    mutable bool _gpuStale = true;
};

}  // namespace brickfall
