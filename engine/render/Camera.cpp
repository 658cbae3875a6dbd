/*
 * Turns a transform and lens settings into matrices, and converts points between world, viewport
 * and screen. World to viewport goes through the cached view-projection matrix, while the way back
 * is worked out from the pose and field of view, so the two must agree on the axes.
 */
#include "engine/render/Camera.h"

#include <bit>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace brickfall {

// An enabled camera tagged MainCamera wins at once; otherwise the first enabled one found, or null
// if there is none.
Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) {
            continue;
        }
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
        first = first ? first : camera;
    }
    return first;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    _near = nearDistance;
    _far = farDistance;
}

void Camera::SetFog(bool enabled, const glm::vec3& color, float start, float end) {
    _fog = enabled;
    _fogColor = color;
    _fogStart = start;
    _fogEnd = end;
}

glm::ivec2 Camera::pixelSize() const {
    return _pixelSize.x > 0 ? _pixelSize : Screen::Of(engine()).size();
}

float Camera::aspect() const {
    const glm::vec2 size = pixelSize();
    return size.x / size.y;
}

// A point 5 units ahead has z = 5 after the inverse pose; the flip makes it -5, the side
// glm::perspective looks towards.
glm::mat4 Camera::worldToCameraMatrix() const {
    // Eye space looks down -z; the camera looks down its +z.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(_fieldOfView), aspect(), _near, _far);
}

glm::mat4 Camera::viewProjectionMatrix() const {
    const ViewKey key = CurrentViewKey();
    if (_viewKey != key) {
        _viewProjection = projectionMatrix() * worldToCameraMatrix();
        _viewKey = key;
    }
    return _viewProjection;
}

// Everything the cached matrix depends on must be in this key, or a stale matrix is returned. The
// picture's size enters only through the aspect ratio.
Camera::ViewKey Camera::CurrentViewKey() const {
    return {transform().version(), std::bit_cast<std::uint32_t>(_fieldOfView),
            std::bit_cast<std::uint32_t>(_near), std::bit_cast<std::uint32_t>(_far),
            std::bit_cast<std::uint32_t>(aspect())};
}

// The returned z is measured along the forward axis, not taken from clip depth. Behind the camera
// it is negative and x and y come out mirrored, so check z first.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {ndc * 0.5f + 0.5f, distance};
}

// With a 60 degree view and z = 10, halfHeight is tan(30 degrees) * 10, about 5.77, so viewport y
// = 1 lies 5.77 above the axis and y = 0.5 on it.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f) * viewport.z;
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const Transform& pose = transform();
    return pose.position() + pose.forward() * viewport.z +
           pose.right() * (ndc.x * halfHeight * aspect()) + pose.up() * (ndc.y * halfHeight);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {glm::vec2(screen) / glm::vec2(pixelSize()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {glm::vec2(viewport) * glm::vec2(pixelSize()), viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The near distance must be above zero, or the direction would be a zero vector being normalised.
Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 onNearPlane = ViewportToWorldPoint({viewport, _near});
    return {onNearPlane, glm::normalize(onNearPlane - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

// After the transpose, m[i] is row i of the matrix. A point is inside when -w <= x <= w, and
// likewise for y and z, so row 3 plus or minus another row gives each plane.
std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    const glm::mat4 m = glm::transpose(viewProjectionMatrix());
    const std::array<glm::vec4, 6> rows = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                           m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    std::array<Plane, 6> planes;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Dividing by the normal's length makes the plane equation yield true distances.
        const float length = glm::length(glm::vec3(rows[index]));
        planes[index] = {glm::vec3(rows[index]) / length, rows[index].w / length};
    }
    return planes;
}

}  // namespace brickfall
