#pragma once

#include <string_view>

namespace brickfall {

class Animator;

// What the powerup objects ask of their animators. A powerup object may have none (a bare
// test fixture, a template without a look); callers then skip straight to what the
// animation would have ended with, so no powerup waits on a clip that never plays.
class PowerupAnimator {
public:
    // Sets the trigger; false when there is no animator to set it on.
    static bool Trigger(Animator* animator, std::string_view name);
    // Back to the controller's default state with every trigger cleared: a look shown again
    // starts over instead of finishing what it was doing when it was hidden.
    static void Restart(Animator* animator);
};

}  // namespace brickfall
