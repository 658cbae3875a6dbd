#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class Camera;
class Light;
struct Bounds;

// The light's orthographic box that the shadow map covers, fitted around the slice of the
// camera's view that shows shadows (up to the light's shadow distance, and no farther than
// the camera sees or its fog lets anything show), then deepened toward the light to take
// in whatever can cast into it. Fitting it to what the camera sees spends the map's texels
// on the picture instead of a square around the camera.
class ShadowBox {
public:
    // `mapTexels` is the map's width: the box's sides snap to whole texels, so that a
    // camera gliding forward does not make shadow edges crawl.
    ShadowBox(const Camera& camera, const Light& light, int mapTexels);

    // How far in front of the camera shadows show.
    static float ShadowedDistance(const Camera& camera, const Light& light);

    // Deepens the box toward the light to hold a caster that overlaps it as the light sees it.
    void Include(const Bounds& caster);
    glm::mat4 viewProjection() const;

private:
    glm::mat4 _view{1.0f};
    // The box in the light's view space, which looks down -z.
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};
};

}  // namespace brickfall
