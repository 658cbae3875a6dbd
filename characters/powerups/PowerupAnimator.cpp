/*
 * Sets triggers and restarts animators for powerup objects, treating an animator without a
 * controller like no animator at all. Trigger reports whether it could act, so the caller can
 * finish the job itself.
 */
#include "characters/powerups/PowerupAnimator.h"

#include "engine/anim/Animator.h"

namespace brickfall {

bool PowerupAnimator::Trigger(Animator* animator, std::string_view name) {
    if (!animator || !animator->controller()) {
        return false;
    }
    animator->SetTrigger(name);
    return true;
}

void PowerupAnimator::Restart(Animator* animator) {
    const AnimatorController* controller = animator ? animator->controller() : nullptr;
    if (!controller) {
        return;
    }
    for (const AnimatorParameter& parameter : controller->parameters) {
        // Other kinds of parameter keep their values.
        if (parameter.type == AnimatorParameterType::Trigger) {
            animator->ResetTrigger(parameter.name);
        }
    }
    // The cast turns a negative index into a huge one, so the single test below rejects it along
    // with any index past the end.
    const auto state = static_cast<std::size_t>(controller->defaultStateIndex());
    if (state < controller->states.size()) {
        animator->Play(controller->states[state].name);
    }
}

}  // namespace brickfall
