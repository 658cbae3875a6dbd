/*
 * Registers the animator component under its own type-name constant and the controller asset under
 * a literal name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

void AnimTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<Animator>(Animator::kTypeName);
    registry.AddAsset<AnimatorController>("AnimatorController");
}

}  // namespace brickfall
