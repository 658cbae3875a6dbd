#pragma once

#include "engine/core/Behaviour.h"

namespace brickfall {

// What follows the player on the camera rig. The shaker only checks that one is there: it
// jolts the rig the follower moves, whatever the follower is.
class CameraFollower : public Behaviour {};

}  // namespace brickfall
