/*
 * Holds a picture as one tightly packed buffer, four bytes per pixel and no padding between rows,
 * which callers can also fill or read whole through data().
 */
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

// RGBA8 pixels, top row first.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : _width(width), _height(height), _rgba(Bytes(width, height)) {}

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _rgba.empty(); }
    std::uint8_t* data() { return _rgba.data(); }
    const std::uint8_t* data() const { return _rgba.data(); }

    // (0, 0) is the top-left pixel.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    void FlipRows();

private:
    static std::size_t Bytes(int width, int height) {
        // Widened before multiplying, so the byte count of a large picture is not computed in int.
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    std::size_t Offset(int x, int y) const {
        // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
        return (static_cast<std::size_t>(y) * _width + x) * 4;
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace brickfall
