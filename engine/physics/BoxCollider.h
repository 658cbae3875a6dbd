/*
 * Describes a box collider whose stored size is unscaled; the world scale comes in only when the
 * shape is created.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace brickfall {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    static void Describe(TypeBuilder<BoxCollider>& type) {
        DescribeCollider(type);
        type.Field("size", &BoxCollider::_size, FieldLimits::Positive());
    }

private:
    // Full edge lengths, not half extents.
    glm::vec3 _size{1.0f};
};

}  // namespace brickfall
