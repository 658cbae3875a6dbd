#pragma once

#include "characters/CharacterController.h"

namespace brickfall {

// A player character that adds nothing to the racer: no input, no updates; it stands still.
class PlayerSwipeController : public CharacterController {};

}  // namespace brickfall
