/*
 * Holds the unscaled measures of a capsule and the text names of its axes. The setters report a
 * shape change, while CreateShape only reads the fields and can be called again for another scale.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace brickfall {

// A capsule along one local axis; the height includes both caps.
class CapsuleCollider : public Collider {
public:
    // The values double as vector indices: CreateShape reads the scale along the axis with them.
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    float height() const { return _height; }
    Direction direction() const { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(Direction direction);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    static void Describe(TypeBuilder<CapsuleCollider>& type) {
        DescribeCollider(type);
        type.Field("radius", &CapsuleCollider::_radius, FieldLimits::Positive())
            .Field("height", &CapsuleCollider::_height, FieldLimits::AtLeast(0.0))
            .Field("direction", &CapsuleCollider::_direction);
    }

private:
    float _radius = 0.5f;
    // With the default radius of 0.5 at unit scale, the caps take 1 of this and the cylinder
    // between them the other 1.
    float _height = 2.0f;
    Direction _direction = Y;
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static constexpr std::pair<CapsuleCollider::Direction, std::string_view> entries[] = {
        {CapsuleCollider::X, "X"}, {CapsuleCollider::Y, "Y"}, {CapsuleCollider::Z, "Z"}};
};

}  // namespace brickfall
