#pragma once

#include "data/settings/PowerupType.h"

namespace brickfall {

class CharacterController;
class Collider;
class GameObject;

// Where a racer's own steps meet its powerups: what it picked, the ROLL's end, a jetpack
// landing, an opponent's FREEZE and the thaw, the hit bar's end and a bar touching it, and a
// star run into. What each powerup does is the racer's RacerPowerups'; a racer without one
// picks nothing up and cannot be frozen. Held by the racer, which it runs on.
class RacerPowerupHooks {
public:
    void OnPowerupPicked(CharacterController& racer, PowerupType powerupType);
    void StopRollingPowerup(CharacterController& racer);
    void EndAllPowerups(CharacterController& racer, bool finishLine);
    void LandJetpack(CharacterController& racer);
    void Freeze(CharacterController& racer);
    void UnFreeze(CharacterController& racer, bool finishLine);
    void HitBarPowerupModeIsOver(CharacterController& racer);
    void OnHitBarTouched(CharacterController& racer, const Collider& bar, bool invincible);
    void PlayStarCollectedAnimation(CharacterController& racer, GameObject& star);
};

}  // namespace brickfall
