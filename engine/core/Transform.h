#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace brickfall {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// list of its children. Euler angles are degrees, applied about z, then x, then y.
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    // Those of the three that are given, with one change notice for all: an animator writes
    // whole skeletons every frame, and each notice runs through every bone below.
    void SetLocalPose(const std::optional<glm::vec3>& position,
                      const std::optional<glm::quat>& rotation,
                      const std::optional<glm::vec3>& scale);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    // Approximate world scale (exact without skew from rotated, non-uniformly scaled parents).
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return _parent; }
    Transform& root();
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A child by "/"-separated names; ".." steps up to the parent.
    Transform* Find(std::string_view path) const;

    // Set by every pose change of this transform or an ancestor; cleared by its readers.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }
    // Grows with every pose change of this transform or an ancestor; for readers that keep
    // their own copy of the pose (physics) and must not share the flag above.
    std::uint32_t version() const { return _version; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class Engine;
    std::vector<Transform*>& SiblingList();
    void MarkChanged();
    // The world pose, recomputed only after this transform or an ancestor changed.
    void RefreshWorldPose() const;
    void RefreshWorldRotation() const;
    void RefreshWorldToLocal() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    // The world position as of the version it was worked out at: most of what asks each frame
    // (buildings, pieces, tiles measuring their distance to a racer) stands still, and the
    // answer then needs neither the parent's matrix nor its memory.
    mutable bool _worldPositionKnown = false;
    mutable std::uint32_t _worldPositionVersion = 0;
    mutable glm::vec3 _worldPosition{0.0f};
    std::vector<Transform*> _children;
    bool _hasChanged = true;
    std::uint32_t _version = 0;
    mutable bool _worldPoseStale = true;
    mutable glm::mat4 _localToWorld{1.0f};
    // The inverse of _localToWorld, made on first use after it changed: the bodies of a flat
    // ragdoll share a parent, and each write-back of a pose goes through its inverse.
    mutable bool _worldToLocalStale = true;
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _worldRotationStale = true;
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace brickfall
