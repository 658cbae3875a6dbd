/*
 * Animates a renderer's main colour by giving the tween runner a getter, a setter and a target.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/anim/TweenRunner.h"
#include "engine/render/MeshRenderer.h"

namespace brickfall {

Tween TweenColor(MeshRenderer& renderer, const glm::vec4& to, float duration) {
    // Both lambdas hold the renderer by reference, so it must be alive whenever they run.
    return TweenRunner::Of(renderer.engine())
        .To<glm::vec4>(
            renderer, [&renderer] { return renderer.material().GetColor(Material::kColor); },
            [&renderer](const glm::vec4& color) {
                renderer.material().SetColor(Material::kColor, color);
            },
            to, duration);
}

}  // namespace brickfall
