#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"

namespace brickfall {

class Graphic;

// Tweens the colour of an image or a text.
Tween TweenColor(Graphic& graphic, const glm::vec4& to, float duration);

}  // namespace brickfall
