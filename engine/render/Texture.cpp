/*
 * Keeps pixel bytes on the CPU and raises a revision whenever they are opened for editing or the
 * wrapping changes.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/platform/Bitmap.h"

namespace brickfall {

// Filling with 255 makes a new texture opaque white, so White needs no further writes.
Texture::Texture(int width, int height, Format format)
    : _width(width),
      _height(height),
      _format(format),
      _pixels(static_cast<std::size_t>(width) * height * (format == Format::Rgba ? 4 : 1), 255) {}

std::shared_ptr<Texture> Texture::FromBitmap(const Bitmap& bitmap) {
    auto texture = std::make_shared<Texture>(bitmap.width(), bitmap.height(), Format::Rgba);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width()) * 4;
    for (int row = 0; row < bitmap.height(); ++row) {
        // Flips the rows: with height 4, row 0 comes from source row 3.
        const std::uint8_t* source = bitmap.data() + (bitmap.height() - 1 - row) * rowBytes;
        std::copy(source, source + rowBytes, texture->_pixels.begin() + row * rowBytes);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    return std::make_shared<Texture>(1, 1, Format::Rgba);
}

std::vector<std::uint8_t>& Texture::EditPixels() {
    // Counted before the caller writes, so call again for each later edit.
    ++_revision;
    return _pixels;
}

void Texture::SetRepeat(bool repeat) {
    _repeat = repeat;
    ++_revision;
}

}  // namespace brickfall
