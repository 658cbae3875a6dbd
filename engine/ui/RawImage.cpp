/*
 * Draws one quad whose texture coordinates come from the chosen UV rectangle.
 */
#include "engine/ui/RawImage.h"

namespace brickfall {

void RawImage::Populate(ImmediateGeometry& geometry) const {
    geometry.texture = _texture;
    AddRect(geometry, ScreenRect(), _uvRect.min, _uvRect.max, drawnColor());
}

}  // namespace brickfall
