#include "engine/render/ShadowBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace brickfall {
namespace {

// Depth kept in front of the nearest caster and behind the farthest receiver, so neither
// touches a clip plane.
constexpr float kDepthMargin = 1.0f;
constexpr float kFar = std::numeric_limits<float>::infinity();

glm::mat4 LightView(const glm::vec3& direction) {
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAt(glm::vec3(0.0f), direction, up);
}

// One side of the box, its length rounded up to a whole metre and its start to a whole
// texel: the texel size then holds while the view does, and the grid moves in whole texels.
// The corners' box in the light's view.
template <class Corners>
void Enclose(const glm::mat4& view, const Corners& corners, glm::vec3& low, glm::vec3& high) {
    low = glm::vec3(kFar);
    high = glm::vec3(-kFar);
    for (const glm::vec3& corner : corners) {
        const glm::vec3 inLight = glm::vec3(view * glm::vec4(corner, 1.0f));
        low = glm::min(low, inLight);
        high = glm::max(high, inLight);
    }
}

std::array<glm::vec3, 8> SliceCorners(const Camera& camera, float distance) {
    const glm::mat4 slice = glm::perspective(glm::radians(camera.fieldOfView()), camera.aspect(),
                                             camera.nearClipPlane(), distance) *
                            camera.worldToCameraMatrix();
    const glm::mat4 clipToWorld = glm::inverse(slice);
    std::array<glm::vec3, 8> corners;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const glm::vec4 point =
            clipToWorld * glm::vec4(index & 1 ? 1.0f : -1.0f, index & 2 ? 1.0f : -1.0f,
                                    index & 4 ? 1.0f : -1.0f, 1.0f);
        corners[index] = glm::vec3(point) / point.w;
    }
    return corners;
}

void SnapSide(float& low, float& high, int texels) {
    const float length = std::max(std::ceil(high - low), 1.0f);
    const float texel = length / static_cast<float>(texels);
    low = std::floor(low / texel) * texel;
    high = low + length;
}

}  // namespace

float ShadowBox::ShadowedDistance(const Camera& camera, const Light& light) {
    float distance = std::min(light.shadowDistance, camera.farClipPlane());
    if (camera.fog()) {
        distance = std::min(distance, camera.fogEnd());
    }
    return std::max(distance, camera.nearClipPlane() * 2.0f);
}

ShadowBox::ShadowBox(const Camera& camera, const Light& light, int mapTexels)
    : _view(LightView(light.transform().forward())) {
    Enclose(_view, SliceCorners(camera, ShadowedDistance(camera, light)), _min, _max);
    SnapSide(_min.x, _max.x, mapTexels);
    SnapSide(_min.y, _max.y, mapTexels);
}

void ShadowBox::Include(const Bounds& caster) {
    glm::vec3 low;
    glm::vec3 high;
    Enclose(_view, caster.Corners(), low, high);
    const bool overlaps = low.x <= _max.x && high.x >= _min.x && low.y <= _max.y &&
                          high.y >= _min.y && high.z >= _min.z;
    if (overlaps) {
        _max.z = std::max(_max.z, high.z);
    }
}

glm::mat4 ShadowBox::viewProjection() const {
    // The light looks down -z, so the near plane lies at the largest z.
    return glm::ortho(_min.x, _max.x, _min.y, _max.y, -_max.z - kDepthMargin,
                      -_min.z + kDepthMargin) *
           _view;
}

}  // namespace brickfall
