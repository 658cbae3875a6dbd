#pragma once

#include "data/settings/PowerupType.h"
#include "engine/core/Coroutine.h"

namespace brickfall {

class Collider;
class OldPlayerController;

// How the player picks a powerup up: leaving a star draws one by its place in the field (a
// ROLL on the powerup tutorial), the cheering shows at once and the powerup starts after the
// pickup delay; the start booster draws one of its own. A ROLL makes the player invincible
// for its length and ends an aim or a hint under way. Held by the player, which it runs on.
class PlayerPowerupPickup {
public:
    void LeaveStar(OldPlayerController& player, Collider& star);
    Coroutine PowerupPickup(OldPlayerController& player, PowerupType powerupType, float timeToWait);
    Coroutine UsePowerUpCoroutine(OldPlayerController& player, float delay);
};

}  // namespace brickfall
