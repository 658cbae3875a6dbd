/*
 * Starts scale and position tweens by handing the TweenRunner a getter, a setter and an end value.
 * The getter runs once, when the delay is over, and the setter on each step from then on. The
 * lambdas hold the transform by reference, so it is also passed as the target: the runner drops
 * the tween once its target is gone.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/anim/TweenRunner.h"
#include "engine/core/Transform.h"

namespace brickfall {

Tween TweenScale(Transform& transform, const glm::vec3& to, float duration) {
    return TweenRunner::Of(transform.engine())
        .To<glm::vec3>(
            transform, [&transform] { return transform.localScale(); },
            [&transform](const glm::vec3& scale) { transform.SetLocalScale(scale); }, to, duration);
}

Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration) {
    return TweenRunner::Of(transform.engine())
        .To<glm::vec3>(
            transform, [&transform] { return transform.localPosition(); },
            [&transform](const glm::vec3& position) { transform.SetLocalPosition(position); }, to,
            duration);
}

Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration) {
    return TweenRunner::Of(transform.engine())
        .To<glm::vec3>(
            transform, [&transform] { return transform.position(); },
            [&transform](const glm::vec3& position) { transform.SetPosition(position); }, to,
            duration);
}

}  // namespace brickfall
