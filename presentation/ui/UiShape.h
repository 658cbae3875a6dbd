#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

// The outlines the screens draw without any picture: a five-pointed star, a crown, a disc, a
// ring, an arrow head, a rounded panel and a pointing hand, each filling its rectangle.
enum class UiShapeKind { Disc, Ring, Star, Crown, Arrow, Rounded, Hand };

template <>
struct EnumNames<UiShapeKind> {
    static constexpr std::pair<UiShapeKind, std::string_view> entries[] = {
        {UiShapeKind::Disc, "Disc"},   {UiShapeKind::Ring, "Ring"},
        {UiShapeKind::Star, "Star"},   {UiShapeKind::Crown, "Crown"},
        {UiShapeKind::Arrow, "Arrow"}, {UiShapeKind::Rounded, "Rounded"},
        {UiShapeKind::Hand, "Hand"},
    };
};

// A flat-coloured shape in its rectangle, made of triangles so it stays sharp at any size.
class UiShape final : public Graphic {
public:
    UiShapeKind shape() const { return _shape; }
    void SetShape(UiShapeKind shape) { _shape = shape; }
    // Degrees counter-clockwise; the arrow points up at 0.
    float rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }

    void Populate(ImmediateGeometry& geometry) const override;

    static void Describe(TypeBuilder<UiShape>& type) {
        Graphic::Describe(type);
        type.Field("shape", &UiShape::_shape).Field("rotation", &UiShape::_rotation);
    }

private:
    UiShapeKind _shape = UiShapeKind::Rounded;
    float _rotation = 0.0f;
};

}  // namespace brickfall
