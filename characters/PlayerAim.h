#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class OldPlayerController;

// The player's aim: a press starts it (time slows), each physics step sweeps the body
// between the flattest and the steepest jump angle and draws the predicted flight, and the
// tutorial's hold hint turns into the release hint once the sweep reaches the building's
// angle. Held by the player, which it runs on.
class PlayerAim {
public:
    void PressStep(OldPlayerController& player);
    // True when the step ends at the tutorial's release hint.
    bool AimStep(OldPlayerController& player);
    void UpdateTrajectoryLine(OldPlayerController& player);
    // The take-off velocity a jump would get now: along the body's up axis.
    glm::vec3 LaunchVelocity(const OldPlayerController& player) const;
    // Input dropped, slow motion over, the model upright again.
    void EndAim(OldPlayerController& player);

private:
    void UpdateCharacterAccordingToJumpAngle(OldPlayerController& player);
    void UpdateScroll(OldPlayerController& player, float deltaTime);
};

}  // namespace brickfall
