#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// The camera rig's follower of the player; its follow step runs in LateUpdate, after the
// screen shake has displaced the rig for the frame.
class CameraController : public Behaviour {
public:
    static void Describe(TypeBuilder<CameraController>& /*type*/) {}
};

}  // namespace brickfall
