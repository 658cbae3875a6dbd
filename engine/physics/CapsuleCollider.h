#pragma once

#include "engine/physics/Collider.h"

namespace brickfall {

// A capsule along one local axis; the height includes both caps.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    float height() const { return _height; }
    Direction direction() const { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(Direction direction);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Y;
};

}  // namespace brickfall
