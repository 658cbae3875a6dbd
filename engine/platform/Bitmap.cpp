/*
 * Pixel access and vertical mirroring for the RGBA8 buffer; coordinates are used unchecked, so
 * callers keep them inside the picture.
 */
#include "engine/platform/Bitmap.h"

#include <algorithm>

namespace brickfall {

glm::u8vec4 Bitmap::At(int x, int y) const {
    const std::uint8_t* pixel = _rgba.data() + Offset(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 colour) {
    std::uint8_t* pixel = _rgba.data() + Offset(x, y);
    for (int channel = 0; channel < 4; ++channel) {
        pixel[channel] = colour[channel];
    }
}

void Bitmap::FlipRows() {
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    // The two rows meet in the middle: with 5 rows, 0 swaps with 4, 1 with 3, and row 2 stays.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_rgba.begin() + top * rowBytes, _rgba.begin() + (top + 1) * rowBytes,
                         _rgba.begin() + bottom * rowBytes);
    }
}

}  // namespace brickfall
