#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"

namespace brickfall {

class MeshRenderer;

// Tweens the "_Color" of the renderer's own material (made on first use, so renderers
// sharing the material keep theirs).
Tween TweenColor(MeshRenderer& renderer, const glm::vec4& to, float duration);

}  // namespace brickfall
