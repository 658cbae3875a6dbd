#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace brickfall {

class Texture;

// A texture shown as is, such as a capture of the screen; uvRect picks the part shown.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv) { _uvRect = uv; }
    void Populate(ImmediateGeometry& geometry) const override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{{0, 0}, {1, 1}};
};

}  // namespace brickfall
