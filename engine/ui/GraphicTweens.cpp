/*
 * Animates a graphic's own colour through the engine's tween runner by its getter and setter, so
 * the tint that controls set stays untouched.
 */
#include "engine/ui/GraphicTweens.h"

#include "engine/anim/TweenRunner.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

Tween TweenColor(Graphic& graphic, const glm::vec4& to, float duration) {
    return TweenRunner::Of(graphic.engine())
        .To<glm::vec4>(
            graphic, [&graphic] { return graphic.color(); },
            [&graphic](const glm::vec4& color) { graphic.SetColor(color); }, to, duration);
}

}  // namespace brickfall
