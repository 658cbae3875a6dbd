#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace brickfall {

float Canvas::scaleFactor() const {
    const glm::vec2 ratio = glm::vec2(Screen::Of(engine()).size()) / _referenceResolution;
    // Blend in log space so halving one side and doubling the other cancel out.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), _match));
}

Rect Canvas::ScreenRect() const {
    return {glm::vec2(0.0f), glm::vec2(Screen::Of(engine()).size())};
}

}  // namespace brickfall
