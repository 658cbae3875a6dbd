#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace brickfall {

class Texture;

// A coloured rectangle, optionally with a picture (a sprite) multiplied in.
class Image final : public Graphic {
public:
    const std::shared_ptr<Texture>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Texture> sprite) { _sprite = std::move(sprite); }
    void Populate(ImmediateGeometry& geometry) const override;

private:
    std::shared_ptr<Texture> _sprite;
};

}  // namespace brickfall
