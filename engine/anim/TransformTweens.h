#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"

namespace brickfall {

class Transform;

// Tweens of a transform from where it is when the tween starts.
Tween TweenScale(Transform& transform, const glm::vec3& to, float duration);
Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration);
Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration);

}  // namespace brickfall
