#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/RenderListed.h"

namespace brickfall {

// A directional light shining along its transform's forward axis, with a shadow map over
// the first `shadowDistance` metres in front of the camera, plus the scene's ambient light.
class Light final : public RenderListed<Light> {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.35f};
    bool shadows = true;
    // 0 = shadows invisible, 1 = shadowed areas get only the ambient light.
    float shadowStrength = 0.8f;
    float shadowDistance = 40.0f;

    static void Describe(TypeBuilder<Light>& type) {
        type.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("ambientColor", &Light::ambientColor)
            .Field("shadows", &Light::shadows)
            .Field("shadowStrength", &Light::shadowStrength)
            .Field("shadowDistance", &Light::shadowDistance);
    }
};

}  // namespace brickfall
