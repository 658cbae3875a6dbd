#pragma once

#include "data/settings/PowerupType.h"

namespace brickfall {

// A star pickup as a racer sees it when leaving its trigger: which powerup it gives to a
// racer at that place among that many; the star controller implements it.
class PowerupStar {
public:
    // A racer gets the powerup this long after leaving the star.
    static constexpr float kPickupDelay = 1.25f;

    virtual PowerupType GetPowerupType(int ownerPosition, int totalInRace) const = 0;

protected:
    ~PowerupStar() = default;
};

}  // namespace brickfall
