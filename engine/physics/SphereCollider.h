#pragma once

#include "engine/physics/Collider.h"

namespace brickfall {

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    // Scaled by the largest axis of the world scale.
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    static void Describe(TypeBuilder<SphereCollider>& type) {
        DescribeCollider(type);
        type.Field("radius", &SphereCollider::_radius, FieldLimits::Positive());
    }

private:
    float _radius = 0.5f;
};

}  // namespace brickfall
