#pragma once

#include "engine/core/Coroutine.h"

namespace brickfall {

class BuildingController;
class CharacterController;
class GameObject;

// A racer's hits, ragdoll and recovery: a building struck slows it and, unless it is on a
// ROLL or it was the finish line, knocks it down into its ragdoll, from which it gets back up
// on its own or waits for a revive. Held by the racer, which it runs on.
class RacerKnockdown {
public:
    void OnObstacleHit(CharacterController& racer, GameObject& contact, bool onRollPowerupMode,
                       bool finishLine);
    void ApplyHit(CharacterController& racer, bool onRollPowerupMode, bool finishLine);
    void HitBuilding(CharacterController& racer, BuildingController& bc, bool onRollPowerupMode);
    // A building the racer keeps touching is knocked over too.
    void CollisionStay(CharacterController& racer, GameObject& contact);
    Coroutine GoToRagdoll(CharacterController& racer, bool goBackToAnim);
    Coroutine GoToAnim(CharacterController& racer);
    // A freeze ends a knock-down at once; the freeze's end puts the racer back to rolling.
    bool CheckAndManageFreezeDuringRagdollCoroutine(CharacterController& racer);
    void ResetRagdoll(CharacterController& racer);
    // The root keeps moving forward, slowed, while knocked down; the limp ragdoll rides along.
    void LateUpdateObstacleHit(CharacterController& racer);
};

}  // namespace brickfall
