#pragma once

#include "data/settings/PowerupType.h"

namespace brickfall {

// What the player's controller asks of the gameplay display: the tutorial screens and the
// cheering on a powerup pickup. The display implements it; without one nothing is shown.
class PlayerHud {
public:
    virtual void ShowTutorialTapAndHoldScreen(bool powerupBox) = 0;
    virtual void ShowTutorialReleaseScreen(bool powerupBox) = 0;
    virtual void HidetutorialScreens() = 0;
    virtual void ShowCheering(PowerupType powerupType) = 0;

protected:
    ~PlayerHud() = default;
};

}  // namespace brickfall
