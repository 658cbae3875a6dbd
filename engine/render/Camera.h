#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Plane.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderListed.h"

namespace brickfall {

// A perspective view along the transform's forward axis (+z), +y up, +x to the right of
// the picture. Viewport points run (0, 0) bottom-left to (1, 1) top-right; screen points
// are the same in pixels; the z of both is the distance in front of the camera.
class Camera final : public RenderListed<Camera> {
public:
    static Camera* main(Engine& engine);

    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float verticalDegrees) { _fieldOfView = verticalDegrees; }
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    void SetClipPlanes(float nearDistance, float farDistance);
    glm::vec4 backgroundColor() const { return _background; }
    void SetBackgroundColor(const glm::vec4& color) { _background = color; }
    // Lower depth draws first.
    int depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

    // Linear fog from fogStart (clear) to fogEnd (all fog colour), by distance to the eye.
    bool fog() const { return _fog; }
    glm::vec3 fogColor() const { return _fogColor; }
    float fogStart() const { return _fogStart; }
    float fogEnd() const { return _fogEnd; }
    void SetFog(bool enabled, const glm::vec3& color, float start, float end);

    // Pixels of the picture; the screen's size unless set.
    glm::ivec2 pixelSize() const;
    void SetPixelSize(glm::ivec2 size) { _pixelSize = size; }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // Left, right, bottom, top, near, far; normals point into the view volume.
    std::array<Plane, 6> CalculateFrustumPlanes() const;

    static void Describe(TypeBuilder<Camera>& type) {
        type.Field("fieldOfView", &Camera::_fieldOfView)
            .Field("nearClipPlane", &Camera::_near)
            .Field("farClipPlane", &Camera::_far)
            .Field("backgroundColor", &Camera::_background)
            .Field("depth", &Camera::_depth);
    }

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    glm::vec4 _background{0.19f, 0.3f, 0.47f, 1.0f};
    int _depth = 0;
    bool _fog = false;
    glm::vec3 _fogColor{0.5f};
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    glm::ivec2 _pixelSize{0};
    // The last view-projection and what it was made from (the pose's version and the lens,
    // bit for bit): each frame places every racer's marker through it.
    using ViewKey = std::array<std::uint32_t, 5>;
    ViewKey CurrentViewKey() const;
    mutable std::optional<ViewKey> _viewKey;
    mutable glm::mat4 _viewProjection{1.0f};
};

}  // namespace brickfall
