#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class CharacterController;

// A racer's end of the race: the last jump over the finish line into the ragdoll, frozen in
// place a moment later; the podium, every powerup ended; or a place in front of the podium
// for those who finished off it. Held by the racer, which it runs on.
class RacerFinish {
public:
    static constexpr float kLastJumpFreezeDelay = 1.0f;

    void AfterLastJump(CharacterController& racer);
    void EnableAllRigidBodyConstraints(CharacterController& racer);
    void GoToPodium(CharacterController& racer, const glm::vec3& pos);
    void TeleportToFrontOfPodium(CharacterController& racer, int positionOffset,
                                 const glm::vec3& podiumPos);
};

}  // namespace brickfall
