#pragma once

#include "engine/core/Behaviour.h"

namespace brickfall {

// A stretch of track that buildings stand on. The racers only need to know whether a trigger
// sits on one (an invincible player leaps automatically there), not how the track is laid.
class GroundTile : public Behaviour {};

}  // namespace brickfall
