#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace brickfall {

class Transform;

// The finish piece as the race's end sees it: the podium places and the finish show. The
// track's finish chunk implements it, so the race never needs to know how a track is laid.
class FinishLine : public Behaviour {
public:
    // The podium places, best first.
    virtual std::vector<Transform*> GetPodiumTransforms() const = 0;
    // Shows the podium and the confetti.
    virtual void TriggerFinish() = 0;
};

}  // namespace brickfall
