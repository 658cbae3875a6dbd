/*
 * Sets the sprite as the texture, then adds the base quad.
 */
#include "engine/ui/Image.h"

namespace brickfall {

void Image::Populate(ImmediateGeometry& geometry) const {
    geometry.texture = _sprite;
    Graphic::Populate(geometry);
}

}  // namespace brickfall
