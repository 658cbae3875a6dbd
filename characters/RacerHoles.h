#pragma once

namespace brickfall {

class CharacterController;
class Collider;

// A racer falling into a hole: put back past it at once, or, while a revive may be offered,
// left dead until the revive (which also gets a knocked-down racer back up). Held by the
// racer, which it runs on.
class RacerHoles {
public:
    void OnFallingInHole(CharacterController& racer, Collider& hole);
    // Every powerup ends; the racer lands past the hole, one on-fire level down unless it is
    // on a ROLL.
    void ReviveFromHole(CharacterController& racer, Collider& hole);
    void Revive(CharacterController& racer);
};

}  // namespace brickfall
